#pragma once
// One edit of a text document, undone as one step and laid out once when it ends. The block
// is closed when the guard goes out of scope, also when a step inside it fails with an
// exception: a block left open keeps the document from being laid out and from reporting
// its changes, so the box would stop showing what is typed and nobody would learn that the
// text changed.
#include <QTextCursor>
#include <QTextDocument>

namespace controls {

class BlocoEdicao {
public:
    explicit BlocoEdicao(QTextDocument* documento) : m_cursor(documento) { m_cursor.beginEditBlock(); }
    ~BlocoEdicao() { m_cursor.endEditBlock(); }
    BlocoEdicao(const BlocoEdicao&) = delete;
    BlocoEdicao& operator=(const BlocoEdicao&) = delete;

private:
    QTextCursor m_cursor;
};

} // namespace controls
