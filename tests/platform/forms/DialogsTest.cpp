/*
 * Runs a small yes/no form through both dialog runners and checks how it ends. ScriptedDialogs
 * takes its answers from a queue filled before showModal, one per form, and records the questions;
 * RealDialogs shows the window and waits for it to close. The outcome is read from the form's own
 * QDialog result.
 */
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// A yes/no window: button 0 accepts, button 1 rejects, Escape rejects.
class YesNoForm : public ModalForm {
public:
    YesNoForm() { m_dialog.setWindowTitle("Pergunta"); }
    QDialog& dialog() override { return m_dialog; }
    Question question() const override { return {m_dialog.windowTitle(), "Apagar?", {"Sim", "Não"}}; }
    void press(int index) override
    {
        if (index == 0)
            m_dialog.accept();
        else
            m_dialog.reject();
    }
    int result() const { return m_dialog.result(); }

private:
    QDialog m_dialog;
};

} // namespace

TEST(ScriptedDialogs, AnswersFromTheQueueAndRecordsTheQuestions)
{
    ScriptedDialogs dialogs;
    dialogs.answer(0);
    // A callback answer gets the form itself and has to close it; here Escape makes QDialog
    // reject, hence the second expected result.
    dialogs.answer([](ModalForm& form) { QTest::keyClick(&form.dialog(), Qt::Key_Escape); });
    dialogs.answer(1);

    const int expected[] = {QDialog::Accepted, QDialog::Rejected, QDialog::Rejected};
    for (int want : expected) {
        YesNoForm form;
        dialogs.showModal(form);
        EXPECT_EQ(form.result(), want);
        EXPECT_FALSE(form.dialog().isVisible());
    }
    ASSERT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(dialogs.asked()[1].title, "Pergunta");
    EXPECT_EQ(dialogs.asked()[1].text, "Apagar?");
    EXPECT_EQ(dialogs.asked()[1].buttons, QStringList({"Sim", "Não"}));
    EXPECT_FALSE(dialogs.pending());
}

TEST(ScriptedDialogs, FailsWithoutAnAnswerOrWhenTheWindowStaysOpen)
{
    ScriptedDialogs dialogs;
    YesNoForm first;
    EXPECT_THROW(dialogs.showModal(first), std::logic_error);
    // This answer leaves the window open, so showModal throws; the window still ends hidden, and
    // its question is recorded like the unanswered one above.
    dialogs.answer([](ModalForm&) {});
    YesNoForm second;
    EXPECT_THROW(dialogs.showModal(second), std::logic_error);
    EXPECT_FALSE(second.dialog().isVisible());
    EXPECT_EQ(dialogs.asked().size(), 2u);
}

TEST(RealDialogs, ShowsModallyUntilTheWindowCloses)
{
    RealDialogs dialogs;
    YesNoForm form;
    bool wasModal = false;
    // Queued before showModal blocks: the timer fires inside its event loop, where pressing button
    // 0 lets the call return.
    QTimer::singleShot(0, [&] {
        wasModal = form.dialog().isVisible() && form.dialog().isModal();
        form.press(0);
    });
    dialogs.showModal(form);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}
