#include "startup.h"

#include "main_window.h"
#include "qt_translation.h"
#include "ui/accessibility/accessible_factory.h"
#include "ui/accessibility/keyboard_menu_focus.h"
#include "ui/accessibility/needless_events.h"
#include "ui/form/built_in_image.h"
#include "ui/form/fonts.h"
#include "ui/form/popup_palette.h"
#include "ui/form/window_placement.h"
#include "ui/pages/calculator_field.h"
#include "ui/pages/calculator_page.h"
#include "ui/pages/credits_page.h"
#include "ui/pages/regulation_page.h"
#include "ui/platform/messages.h"
#include "ui/platform/platform.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTabBar>

namespace tessivar {

namespace {

QIcon applicationIcon()
{
    QIcon icon;
    for (const char *path : {":/tessivar-16.png", ":/tessivar-32.png",
                             ":/tessivar-64.png"}) // the 64 is 32 at twice the density
        icon.addPixmap(QPixmap::fromImage(readBuiltInImage(QLatin1String(path), "png")));
    return icon;
}

} // namespace

void installAccessibility()
{
    installAccessibleInterfaces({
        {&MainWindow::staticMetaObject, AccessibleAs::Window},
        {&CalculatorPage::staticMetaObject, AccessibleAs::Pane},
        {&RegulationPage::staticMetaObject, AccessibleAs::Pane},
        {&CreditsPage::staticMetaObject, AccessibleAs::Pane},
        {&CalculatorField::staticMetaObject, AccessibleAs::Field},
        {&QTabBar::staticMetaObject, AccessibleAs::TabList},
    });
    focusFirstItemOfKeyboardMenus();
    leaveOutNeedlessEvents();
}

bool chooseWindowSystem()
{
    QString whyNot;
    if (platform::prepareWindowSystem(&whyNot))
        return true;
    messages::complain(messages::text(messages::Message::CannotOpenWindow).arg(whyNot));
    return false;
}

bool broughtRunningWindowForward()
{
    return platform::bringRunningWindowForward();
}

namespace {

std::unique_ptr<MainWindow> createMainWindow()
{
    // WM_CLASS and the Wayland application id name the desktop entry, so that
    // a desktop can match the window to its launcher and icon.
    QCoreApplication::setApplicationName(QStringLiteral("Tessivar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tessivar"));
    QApplication::setWindowIcon(applicationIcon());
    // The program's own font for everything it shows, tool tips included:
    // Chinese text in the simplified forms, whatever the locale. Set before
    // any widget exists, so that none lays out text in another face first.
    QApplication::setFont(dialogFont());
    keepWindowPaletteInPopups();
    installQtTranslation();
    installAccessibility();
    return std::make_unique<MainWindow>();
}

} // namespace

std::unique_ptr<MainWindow> showMainWindow()
{
    auto window = createMainWindow();
    showCentredOutOfTaskbar(window.get());
    return window;
}

std::unique_ptr<MainWindow> showOnlyMainWindow()
{
    auto window = createMainWindow();
    if (!platform::claimRunningWindow(window.get())) {
        // Started at the same moment as another, which claimed first.
        (void)platform::bringRunningWindowForward();
        return nullptr;
    }
    showCentredOutOfTaskbar(window.get());
    return window;
}

} // namespace tessivar
