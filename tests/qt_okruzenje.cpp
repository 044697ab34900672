// One QApplication for the whole test program, on the offscreen platform so
// that the tests need no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class QtOkruzenje : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char ime_[16] = "test_ovranik";
    char* argv_[2] = {ime_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const okruzenje =
    ::testing::AddGlobalTestEnvironment(new QtOkruzenje);

}  // namespace
