#pragma once
// A toolbar in rows: one QToolBar per row, one under the other, that never puts a tool away
// behind an extension button ("»"). Its smallest size is the size its rows need whole, so a
// window that holds it in a layout is never made narrower than its widest row.
#include <QToolBar>
#include <QWidget>

#include <vector>

namespace controls {

class BarraEmLinhas : public QWidget {
public:
    BarraEmLinhas(int linhas, QWidget* pai = nullptr);

    // The row `i` (from 0), to which tools are added.
    QToolBar* linha(int i) const { return m_linhas.at(size_t(i)); }

    QSize minimumSizeHint() const override;

private:
    std::vector<QToolBar*> m_linhas;
};

} // namespace controls
