#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QtMessageHandler>
#include <memory>

class QAbstractItemModel;

// Qt's model tester on a list's model for as long as this object lives: every change the model announces
// (the batched publish of appended rows, a clear) is checked against the model contract, and each complaint
// fails the test.
namespace testing_support {

class ModelContractCheck {
public:
    explicit ModelContractCheck(QAbstractItemModel* model);
    ModelContractCheck(const ModelContractCheck&) = delete;
    ModelContractCheck& operator=(const ModelContractCheck&) = delete;
    ~ModelContractCheck();

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::unique_ptr<QAbstractItemModelTester> tester_;
    QtMessageHandler previous_ = nullptr;
    QStringList complaints_;
};

} // namespace testing_support
