/*
 * Attaches Qt's model tester in warning mode and sends its warnings into a complaint list, through
 * a process-wide message handler. The constructor installs that handler, and the destructor
 * restores the previous one and checks the list.
 */
#include "window_support/model_check.h"

#include <cstring>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

// The message handler is process-wide; the check that installed it collects.
ModelContractCheck* active = nullptr;
// These are statics because a QtMessageHandler is a plain function pointer and cannot carry the
// object.
QStringList* activeComplaints = nullptr;
QtMessageHandler activePrevious = nullptr;

} // namespace

ModelContractCheck::ModelContractCheck(QAbstractItemModel* model) {
    EXPECT_EQ(active, nullptr) << "one model check at a time";
    EXPECT_NE(model, nullptr) << "no model to check";
    active = this;
    activeComplaints = &complaints_;
    previous_ = qInstallMessageHandler(&ModelContractCheck::collect);
    activePrevious = previous_;
    if (model)
        tester_ =
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelContractCheck::~ModelContractCheck() {
    // The tester is reset first, so any warning it logs while being torn down still reaches
    // collect.
    tester_.reset();
    qInstallMessageHandler(previous_);
    active = nullptr;
    activeComplaints = nullptr;
    activePrevious = nullptr;
    EXPECT_TRUE(complaints_.isEmpty()) << "the model breaks its contract: " << complaints_.join(u'|').toStdString();
}

void ModelContractCheck::collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only non-debug messages of the qt.modeltest category count. Everything else goes on to the
    // previously installed handler.
    if (activeComplaints && context.category && std::strcmp(context.category, "qt.modeltest") == 0 &&
        type != QtDebugMsg) {
        activeComplaints->append(message);
        return;
    }
    if (activePrevious)
        activePrevious(type, context, message);
}

} // namespace testing_support
