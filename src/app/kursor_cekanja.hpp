// The wait cursor over slow work, restored however the work ends.
#pragma once

#include <QApplication>

class KursorCekanja {
public:
    KursorCekanja() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~KursorCekanja() { QApplication::restoreOverrideCursor(); }
    KursorCekanja(const KursorCekanja&) = delete;
    KursorCekanja& operator=(const KursorCekanja&) = delete;
};
