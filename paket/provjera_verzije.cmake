# Read by cpack: the package's version must head the changelog and the
# metainfo's releases, so that neither is left behind when project() moves on.
file(STRINGS ${CPACK_OVRANIK_IZVOR}/changelog prvi LIMIT_COUNT 1)
if(NOT prvi MATCHES "^ovranik \\(${CPACK_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "paket/changelog: the newest entry is not version ${CPACK_PACKAGE_VERSION}")
endif()
file(READ ${CPACK_OVRANIK_IZVOR}/${CPACK_OVRANIK_ID}.metainfo.xml metainfo)
string(FIND "${metainfo}" "<releases>\n    <release version=\"${CPACK_PACKAGE_VERSION}\"" nadjeno)
if(nadjeno EQUAL -1)
  message(FATAL_ERROR "paket/${CPACK_OVRANIK_ID}.metainfo.xml: the newest release is not version ${CPACK_PACKAGE_VERSION}")
endif()
