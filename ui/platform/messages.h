#pragma once

#include <QString>

#include <cstdio>

// The few lines the program prints on a terminal, in the language of the
// user's messages: simplified Chinese under a Chinese locale, English
// otherwise. They are printed before any QApplication exists, so Qt's
// translators cannot serve them; all of them are in messages.cpp's table.
namespace tessivar::messages {

enum class Message {
    Usage,              // %1: the program as started
    Description,
    OptionsHeading,
    HelpOption,
    VersionOption,
    UnknownOption,      // %1: the option as typed
    OptionTakesNoValue, // %1: the option
    UnexpectedArgument, // %1: the argument
    CannotOpenWindow,   // %1: why, one of those below
    DisplayNotSet,
    NoXServerAt,        // %1: DISPLAY
    NeedsXServer,
    NoRuntimeFolder,
    NoCompositorAtDefault, // %1: the display name the Wayland library takes
    NoCompositorAt,        // %1: WAYLAND_DISPLAY
    WaylandPlatformNeedsCompositor, // %1: QT_QPA_PLATFORM
    CompositorPlacesWindow,
    RunningWindowDoesNotAnswer,
    WindowAlreadyOpen,
};

// As gettext picks the language of messages: the locale of LC_ALL, else of
// LC_MESSAGES, else of LANG; where that is set and is not C or POSIX (C.UTF-8
// included), LANGUAGE's first entry comes before it. Chinese where the one
// that decides starts with "zh"; English otherwise. Read from the
// environment, so that it works before any QApplication exists.
[[nodiscard]] bool inChinese();

// The message in that language.
[[nodiscard]] QString text(Message message);

// Writes TEXT to STREAM (stdout or stderr) in the terminal's encoding: UTF-8
// on every Unix, as Qt 6 takes it.
void print(std::FILE *stream, const QString &text);

// One line on standard error, after the program's name: "tessivar: LINE".
void complain(const QString &line);

} // namespace tessivar::messages
