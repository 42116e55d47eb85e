/*
 * The real service runs the window's own event loop, while the scripted one shows the window,
 * applies the next queued answer and checks that it closed.
 */
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <stdexcept>

namespace forms {

void RealDialogs::showModal(ModalForm& form)
{
    form.dialog().exec();
}

void ScriptedDialogs::answer(int buttonIndex)
{
    m_answers.push_back([buttonIndex](ModalForm& form) { form.press(buttonIndex); });
}

void ScriptedDialogs::answer(Action action)
{
    m_answers.push_back(std::move(action));
}

void ScriptedDialogs::showModal(ModalForm& form)
{
    const Question question = form.question();
    // Recorded before the queue is checked, so asked() includes a question that had no answer.
    m_asked.push_back(question);
    if (m_answers.empty())
        throw std::logic_error("no scripted answer for the dialog \"" + question.title.toStdString()
                               + "\": " + question.text.toStdString());
    Action action = std::move(m_answers.front());
    // Taken off before it runs, so a second dialog opened by the action gets the following answer.
    m_answers.pop_front();
    QDialog& dialog = form.dialog();
    dialog.show();
    action(form);
    if (dialog.isVisible()) {
        dialog.hide();
        throw std::logic_error("the scripted answer left the dialog \"" + question.title.toStdString()
                               + "\" open");
    }
}

} // namespace forms
