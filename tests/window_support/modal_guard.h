#pragma once

#include <QStringList>
#include <QTimer>

// Any modal dialog nobody expected (an error box after an insert that should work) is recorded and closed,
// so the test fails instead of hanging in the dialog's loop. While a test answers dialogs itself, it holds
// the token expectModals() returns.
namespace testing_support {

class UnexpectedModalGuard {
public:
    class Expected {
    public:
        explicit Expected(UnexpectedModalGuard& guard) : guard_(guard) { ++guard_.expecting_; }
        Expected(const Expected&) = delete;
        Expected& operator=(const Expected&) = delete;
        ~Expected() { --guard_.expecting_; }

    private:
        UnexpectedModalGuard& guard_;
    };

    UnexpectedModalGuard();
    UnexpectedModalGuard(const UnexpectedModalGuard&) = delete;
    UnexpectedModalGuard& operator=(const UnexpectedModalGuard&) = delete;
    // Fails the test when it closed any dialog.
    ~UnexpectedModalGuard();

    [[nodiscard]] Expected expectModals() { return Expected(*this); }

    // "title: text" of every dialog closed so far.
    const QStringList& closed() const { return closed_; }

private:
    void closeUnexpected();

    QTimer timer_;
    int expecting_ = 0;
    QStringList closed_;
};

} // namespace testing_support
