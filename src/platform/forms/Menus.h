#pragma once
// Menus of the form runtime: a tree of named items on a window's menu bar. Each item has
// a caption (with "&" before the access key; "-" makes a separator), visible, enabled and
// checked states and an optional shortcut; an item with items below it opens a drop-down.
// `clicked` comes when an item is chosen and, for an item with a drop-down, when the
// drop-down opens. The menu bar itself is shown only while one of its top-level menus is
// visible, as a form whose menus are all hidden has no menu bar.
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QPoint;

namespace forms {

class MenuItem : public QObject {
    Q_OBJECT
public:
    // A top-level menu at the end of the menu bar.
    MenuItem(const QString& name, const QString& caption, QMenuBar* bar);

    // A new item at the end of this item's drop-down.
    MenuItem* addItem(const QString& name, const QString& caption);

    const QString& name() const { return m_name; }

    QString caption() const;
    void setCaption(const QString& caption);

    // The item's own setting: an item may be set visible inside a hidden menu.
    bool isVisible() const;
    void setVisible(bool visible);

    // The item's own setting, kept while the item is hidden (a hidden action of the
    // toolkit reports itself disabled).
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // A check mark in front of the caption; choosing the item does not change it.
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    QKeySequence shortcut() const;
    void setShortcut(const QKeySequence& shortcut);

    const std::vector<MenuItem*>& items() const { return m_items; }
    MenuItem* parentItem() const { return m_parent; }
    // This item or the first one below it with that name; null when there is none.
    MenuItem* find(const QString& name);

    QAction* action() const { return m_action; }
    // The drop-down; null while the item has no items.
    QMenu* menu() const;

    // Opens the drop-down as a popup menu at a position on the screen.
    void popup(const QPoint& globalPosition);

signals:
    void clicked();

private:
    MenuItem(const QString& name, const QString& caption, MenuItem* parent);
    void init(const QString& caption);
    QMenu* ensureMenu();
    void updateBar();

    QString m_name;
    QAction* m_action = nullptr;
    QPointer<QMenu> m_menu;
    QPointer<QMenuBar> m_bar;
    MenuItem* m_parent = nullptr;
    std::vector<MenuItem*> m_items;
    bool m_checked = false;
    bool m_enabled = true;
};

} // namespace forms
