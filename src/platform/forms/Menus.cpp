/*
 * Builds a tree of menu items, each wrapping one QAction, under a menu bar. An item gets its QMenu
 * only when a child is added or it is popped up, and clicked() comes from its action or from that
 * menu about to open. Changes to a top item's visibility also decide whether the bar itself shows.
 */
#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace forms {

MenuItem::MenuItem(const QString& name, const QString& caption, QMenuBar* bar)
    : QObject(bar), m_name(name), m_bar(bar)
{
    init(caption);
    // Added before updateBar, which counts the bar's actions, so the new item can make the bar
    // appear.
    bar->addAction(m_action);
    updateBar();
}

// The action joins no menu here; addItem puts it into the parent's.
MenuItem::MenuItem(const QString& name, const QString& caption, MenuItem* parent)
    : QObject(parent), m_name(name), m_parent(parent)
{
    init(caption);
}

void MenuItem::init(const QString& caption)
{
    setObjectName(m_name);
    m_action = new QAction(this);
    m_action->setObjectName(m_name);
    setCaption(caption);
    connect(m_action, &QAction::triggered, this, [this] {
        // The check mark is the program's to set, not the click's.
        m_action->setChecked(m_checked);
        emit clicked();
    });
}

MenuItem* MenuItem::addItem(const QString& name, const QString& caption)
{
    auto* item = new MenuItem(name, caption, this);
    ensureMenu()->addAction(item->m_action);
    m_items.push_back(item);
    return item;
}

QMenu* MenuItem::ensureMenu()
{
    if (!m_menu) {
        // Recursion creates missing menus from the top down, so each has its parent's menu, or the
        // bar, as owner.
        QWidget* owner = m_parent ? static_cast<QWidget*>(m_parent->ensureMenu()) : m_bar.data();
        m_menu = new QMenu(owner);
        m_menu->setObjectName(m_name);
        m_action->setMenu(m_menu.data());
        // An item with a menu reports its click just before the menu opens, so a handler can still
        // change the entries.
        connect(m_menu.data(), &QMenu::aboutToShow, this, &MenuItem::clicked);
    }
    return m_menu.data();
}

QMenu* MenuItem::menu() const { return m_menu.data(); }

QString MenuItem::caption() const
{
    return m_action->isSeparator() ? QStringLiteral("-") : m_action->text();
}

void MenuItem::setCaption(const QString& caption)
{
    // A caption of "-" makes a separator with empty text, and caption() turns it back into "-".
    const bool separator = caption == QLatin1String("-");
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : caption);
    if (m_menu)
        m_menu->setTitle(m_action->text());
}

bool MenuItem::isVisible() const { return m_action->isVisible(); }

void MenuItem::setVisible(bool visible)
{
    m_action->setVisible(visible);
    updateBar();
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    // The action is checkable only while checked; m_checked keeps the state that a click must not
    // change.
    m_action->setCheckable(checked);
    m_action->setChecked(checked);
}

QKeySequence MenuItem::shortcut() const { return m_action->shortcut(); }
void MenuItem::setShortcut(const QKeySequence& shortcut) { m_action->setShortcut(shortcut); }

MenuItem* MenuItem::find(const QString& name)
{
    // Searches depth first, starting with the item itself, so of equal names the first met wins.
    if (m_name == name)
        return this;
    for (MenuItem* item : m_items)
        if (MenuItem* found = item->find(name))
            return found;
    return nullptr;
}

void MenuItem::popup(const QPoint& globalPosition)
{
    ensureMenu()->popup(globalPosition);
}

void MenuItem::updateBar()
{
    // Items below the top level have no bar, so showing or hiding them ends here.
    if (!m_bar)
        return;
    bool anyVisible = false;
    for (QAction* action : m_bar->actions())
        anyVisible = anyVisible || action->isVisible();
    // A screen sets its menus at every change: a bar already shown or hidden as asked is
    // left alone, as showing or hiding it again lays out the whole bar. (A bar never shown
    // or hidden explicitly would follow its window's showing: it is set.)
    const bool jaAssim = m_bar->testAttribute(Qt::WA_WState_ExplicitShowHide) && m_bar->isHidden() != anyVisible;
    if (!jaAssim)
        m_bar->setVisible(anyVisible);
}

} // namespace forms
