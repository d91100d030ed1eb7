/*
 * Watches the application's events with one filter object and sets the window's palette on tool
 * tips and menus as they are shown. The application object must exist before the first call, as it
 * becomes the filter's parent.
 */
#include "popup_palette.h"

#include "palette.h"

#include <QApplication>
#include <QMenu>
#include <QToolTip>

namespace tessivar {

namespace {

class PopupPalette : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Qt's tool tip is a label of a private class, named by its object name.
        const bool toolTip = widget->objectName() == QLatin1String("qtooltip_label");
        // The comparison spares a popup that already has the palette a needless change.
        if ((toolTip || qobject_cast<QMenu *>(widget)) && widget->palette() != m_palette)
            widget->setPalette(m_palette);
        // False passes the event on, so the popup still shows as usual.
        return false;
    }

private:
    const QPalette m_palette = windowPalette();
};

} // namespace

void keepWindowPaletteInPopups()
{
    // The initialiser of a static runs once, so further calls install no second filter.
    static auto *filter = [] {
        QToolTip::setPalette(windowPalette());
        QApplication::setAttribute(Qt::AA_DontShowIconsInMenus);
        auto *installed = new PopupPalette(qApp);
        qApp->installEventFilter(installed);
        return installed;
    }();
    Q_UNUSED(filter);
}

} // namespace tessivar
