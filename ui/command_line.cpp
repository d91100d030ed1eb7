#include "command_line.h"

#include "ui/platform/messages.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace tessivar {

using messages::Message;
using messages::text;

namespace {

constexpr int usageError = 2;

// What the command line asks for, or what is wrong with it.
struct Request
{
    bool help = false;
    bool version = false;
    QString error; // one line, in the user's language
};

// The two options, long or short, short ones run together ("-hv") as Qt's
// parser takes them, and "--" ending the options. Read here rather than by
// Qt's parser, whose error texts are English until a QApplication installs a
// translator.
Request read(const QStringList &arguments)
{
    Request request;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (optionsEnded || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            request.error = text(Message::UnexpectedArgument).arg(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            const QString option = argument.left(equals);
            if (option == QLatin1String("--help") || option == QLatin1String("--version")) {
                if (equals >= 0)
                    request.error = text(Message::OptionTakesNoValue).arg(option);
                (option == QLatin1String("--help") ? request.help : request.version) = true;
            } else {
                request.error = text(Message::UnknownOption).arg(option);
            }
        } else {
            for (const QChar letter : argument.mid(1)) {
                if (letter == QLatin1Char('h'))
                    request.help = true;
                else if (letter == QLatin1Char('v'))
                    request.version = true;
                else if (request.error.isEmpty())
                    request.error = text(Message::UnknownOption).arg(QLatin1Char('-') + letter);
            }
        }
        if (!request.error.isEmpty())
            return request; // the first thing wrong is the one said
    }
    return request;
}

QString helpText(const QString &program)
{
    return text(Message::Usage).arg(program) + QLatin1Char('\n') + text(Message::Description)
           + QLatin1String("\n\n") + text(Message::OptionsHeading) + QLatin1Char('\n')
           + QLatin1String("  -h, --help     ") + text(Message::HelpOption) + QLatin1Char('\n')
           + QLatin1String("  -v, --version  ") + text(Message::VersionOption) + QLatin1Char('\n');
}

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("tessivar");

    const Request request = read(arguments);
    if (!request.error.isEmpty()) {
        messages::complain(request.error);
        messages::print(stderr, helpText(program));
        return usageError;
    }
    if (request.help) {
        messages::print(stdout, helpText(program));
        return 0;
    }
    if (request.version) {
        messages::print(stdout, QStringLiteral("tessivar " TESSIVAR_VERSION "\n"));
        return 0;
    }
    return std::nullopt;
}

} // namespace tessivar
