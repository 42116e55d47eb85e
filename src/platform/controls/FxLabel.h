#pragma once
// The effect label: a text on a background colour or picture, with a two-colour border,
// that can be transparent, wrap its text and size its height to it. It paints itself and
// reports clicks and mouse movement with the position inside the label.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace controls {

class FxLabel : public QWidget {
    Q_OBJECT
public:
    explicit FxLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }

    void setForeColor(const QColor& color);
    const QColor& foreColor() const { return m_foreColor; }
    void setBackColor(const QColor& color);
    const QColor& backColor() const { return m_backColor; }

    // Transparent: neither background colour nor picture is drawn, what lies below shows.
    void setTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }

    // Automatic sizing: the height follows the text laid out at the current width (and
    // follows again when the caption, font, width or border change).
    void setAutoSize(bool autoSize);
    bool autoSize() const { return m_autoSize; }

    // The picture drawn over the background, stretched to the label. False (and no
    // picture) when the file cannot be read as a picture.
    bool loadPicture(const QString& file);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

    // The border: an outer ring and an inner ring, each borderWidth pixels wide; no
    // border at width 0.
    void setBorderWidth(int width);
    int borderWidth() const { return m_borderWidth; }
    void setOuterColor(const QColor& color);
    const QColor& outerColor() const { return m_outerColor; }
    void setInnerColor(const QColor& color);
    const QColor& innerColor() const { return m_innerColor; }

    // The area the text is laid out in.
    QRect textRect() const;
    // The height the label needs to show its whole text at the given width.
    int heightForTextWidth(int width) const;

signals:
    void clicked(QPoint position);
    void mouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int textFlags() const;
    QString shownText() const;
    void fitHeight();

    QString m_caption;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::lightGray;
    bool m_transparent = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = true;
    bool m_autoSize = false;
    QImage m_picture;
    int m_borderWidth = 0;
    QColor m_outerColor = Qt::white;
    QColor m_innerColor = Qt::gray;
    bool m_pressed = false;
    bool m_fitting = false;
};

} // namespace controls
