// One edit of a document: undone as one step, and closed also when a step inside it fails.
#include "platform/controls/BlocoEdicao.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(BlocoEdicao, ItsStepsAreUndoneAsOne)
{
    QTextDocument doc;
    {
        const controls::BlocoEdicao bloco(&doc);
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("um "));
        c.insertText(QStringLiteral("dois"));
    }
    // One undo takes both insertions back.
    doc.undo();
    EXPECT_TRUE(doc.toPlainText().isEmpty());
}

TEST(BlocoEdicao, AFailureInsideTheBlockClosesIt)
{
    QTextDocument doc;
    try {
        const controls::BlocoEdicao bloco(&doc);
        QTextCursor(&doc).insertText(QStringLiteral("antes"));
        throw std::runtime_error("falha no meio da edição");
    } catch (const std::runtime_error&) {
    }
    // A block left open would hold back the change notices and join the next edit to it.
    QSignalSpy mudou(&doc, &QTextDocument::contentsChanged);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" depois"));
    EXPECT_EQ(mudou.count(), 1);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("antes depois"));
}
