/*
 * Checks that a MenuItem and its QAction agree on visibility, enabling, check marks, clicks and
 * shortcuts. Each test hangs items on the menu bar of its own QMainWindow, then drives them
 * through MenuItem's setters, the action, a popup or a key press. Clicks are counted by a
 * QSignalSpy on MenuItem::clicked. Where the result depends on real visibility or focus, the form
 * is shown first.
 */
#include "platform/forms/Menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

TEST(Menus, MenuBarShowsOnlyWhileATopLevelMenuIsVisible)
{
    QMainWindow form;
    auto* projeto = new MenuItem("mnuarquivo", "&Projeto", form.menuBar());
    auto* tela = new MenuItem("mnutela", "&Tela", form.menuBar());
    projeto->setVisible(false);
    tela->setVisible(false);
    // QWidget::isVisible() is false for any child of a hidden window, so without this the
    // EXPECT_TRUE checks on the bar could not pass.
    form.show();
    EXPECT_FALSE(form.menuBar()->isVisible());

    tela->setVisible(true);
    EXPECT_TRUE(form.menuBar()->isVisible());
    // Projeto appears before Tela goes, so one top-level menu stays visible throughout and the bar
    // must not vanish.
    projeto->setVisible(true);
    tela->setVisible(false);
    EXPECT_TRUE(form.menuBar()->isVisible());
    projeto->setVisible(false);
    EXPECT_FALSE(form.menuBar()->isVisible());
}

TEST(Menus, ItemsKeepTheirOwnStateInsideAHiddenMenu)
{
    QMainWindow form;
    auto* projeto = new MenuItem("mnuarquivo", "&Projeto", form.menuBar());
    MenuItem* sair = projeto->addItem("mnuabandonar", "Sair");
    MenuItem* separador = projeto->addItem("mnu", "-");
    projeto->setVisible(false);

    EXPECT_FALSE(projeto->isVisible());
    // The item reports its own flag, so a hidden parent menu does not make it false.
    EXPECT_TRUE(sair->isVisible());
    EXPECT_TRUE(projeto->isEnabled());
    // Disabled while hidden must stay disabled once shown; below, enabled while hidden must reach
    // the action at the next show.
    projeto->setEnabled(false);
    projeto->setVisible(true);
    EXPECT_FALSE(projeto->isEnabled());
    EXPECT_FALSE(projeto->action()->isEnabled());
    projeto->setVisible(false);
    projeto->setEnabled(true);
    EXPECT_TRUE(projeto->isEnabled());
    projeto->setVisible(true);
    EXPECT_TRUE(projeto->action()->isEnabled());
    EXPECT_EQ(projeto->caption(), "&Projeto");
    EXPECT_EQ(separador->caption(), "-");
    EXPECT_TRUE(separador->action()->isSeparator());
    ASSERT_NE(projeto->menu(), nullptr);
    EXPECT_EQ(projeto->menu()->actions(), (QList<QAction*>{sair->action(), separador->action()}));
    EXPECT_EQ(projeto->find("mnuabandonar"), sair);
    EXPECT_EQ(projeto->find("mnulista"), nullptr);
    EXPECT_EQ(sair->parentItem(), projeto);
}

TEST(Menus, ChoosingAnItemClicksItWithoutTouchingItsCheckMark)
{
    QMainWindow form;
    auto* som = new MenuItem("mnusom", "S&om", form.menuBar());
    QSignalSpy clicks(som, &MenuItem::clicked);

    som->action()->trigger();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(som->isChecked());

    // Triggering a checkable QAction normally toggles it, so a mark that is set must survive the
    // click.
    som->setChecked(true);
    som->action()->trigger();
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(som->isChecked());
    EXPECT_TRUE(som->action()->isChecked());

    som->setEnabled(false);
    som->action()->trigger();
    EXPECT_EQ(clicks.count(), 2);
}

TEST(Menus, OpeningADropDownClicksItsMenu)
{
    QMainWindow form;
    auto* projeto = new MenuItem("mnuarquivo", "&Projeto", form.menuBar());
    projeto->addItem("mnudefinir", "Definir");
    QSignalSpy clicks(projeto, &MenuItem::clicked);
    form.show();
    projeto->popup(form.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(clicks.count(), 1);
    projeto->menu()->close();
}

TEST(Menus, ShortcutChoosesTheItem)
{
    QMainWindow form;
    auto* tela = new MenuItem("mnutela", "&Tela", form.menuBar());
    MenuItem* recarregar = tela->addItem("mnureload", "Recarregar Tela");
    recarregar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QSignalSpy clicks(recarregar, &MenuItem::clicked);
    form.show();
    form.activateWindow();
    // A window shortcut fires only in the active window, so the key is sent after activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(recarregar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
}
