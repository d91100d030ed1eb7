/*
 * Judges the Wayland choice from the environment, without Qt's platform plugin. The probe connects
 * to the compositor's socket and reports a reason when it cannot. Dropping the first choice
 * rewrites QT_QPA_PLATFORM for this process, so a later chosen() judges the next one.
 */
#include "wayland_display.h"

#include "messages.h"
#include "unix_socket.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

#include <utility>

namespace tessivar::platform::wayland {

namespace {

// QT_QPA_PLATFORM is a list of choices, each a platform name and its options:
// "wayland;xcb", "xcb:display=:1".
QList<QByteArray> choices()
{
    return qgetenv("QT_QPA_PLATFORM").split(';');
}

} // namespace

bool chosen()
{
    // Splitting an unset variable still gives one empty element, so constFirst() has something to
    // take. The prefix test accepts variants: "wayland-egl;xcb" counts as Wayland.
    return choices().constFirst().split(':').constFirst().startsWith("wayland");
}

QString displayName()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    return name.isEmpty() ? QStringLiteral("wayland-0") : name;
}

bool compositorAnswers(QString *whyNot)
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true; // a connection handed over by whoever started the program
    const QString name = displayName();
    QString path = name;
    if (!name.startsWith(QLatin1Char('/'))) { // a name in the runtime folder
        const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtimeFolder.isEmpty()) {
            *whyNot = messages::text(messages::Message::NoRuntimeFolder);
            return false;
        }
        path = runtimeFolder + QLatin1Char('/') + name;
    }
    // Connecting is the whole test: nothing is sent, and the descriptor is closed at once.
    if (const int connection = unix_socket::connectTo(QFile::encodeName(path)); connection >= 0) {
        close(connection);
        return true;
    }
    *whyNot = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                  ? messages::text(messages::Message::NoCompositorAtDefault).arg(name)
                  : messages::text(messages::Message::NoCompositorAt).arg(name);
    return false;
}

bool fallBackToNextChoice()
{
    QList<QByteArray> rest = choices();
    rest.removeFirst();
    // Empty entries are no choices: "wayland;" leaves nothing and the variable stays as it was,
    // while "wayland;;xcb" becomes "xcb".
    rest.removeAll(QByteArray());
    if (rest.isEmpty())
        return false;
    qputenv("QT_QPA_PLATFORM", rest.join(';'));
    return true;
}

void sayCompositorPlacesWindow()
{
    static bool said = false;
    // exchange() returns the old value, so the first call passes and later ones return.
    if (std::exchange(said, true))
        return;
    messages::complain(messages::text(messages::Message::CompositorPlacesWindow));
}

} // namespace tessivar::platform::wayland
