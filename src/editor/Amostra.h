#pragma once
// A colour swatch: a picture box whose colour is a colour Long, which may be a reference to
// a system colour (shown in the palette's colour); and the ruler of the editor windows.
#include "platform/forms/PictureBox.h"

#include <cstdint>

namespace editor {

class TextoEditor;

class Amostra : public forms::PictureBox {
    Q_OBJECT
public:
    explicit Amostra(QWidget* parent = nullptr, int32_t cor = 0);
    int32_t BackColor() const { return m_cor; }
    void setBackColorVb(int32_t cor);

private:
    int32_t m_cor = 0;
};

// The ruler over the text: centimetres from the page's left margin, with the left and
// right indents of the paragraph at the caret.
class Regua : public QWidget {
    Q_OBJECT
public:
    Regua(TextoEditor& texto, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TextoEditor& m_texto;
};

} // namespace editor
