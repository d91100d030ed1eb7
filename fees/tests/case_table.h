#pragma once

// The rows of a table of cases shared with the browser edition's checks: the
// array "cases" of the JSON file at PATH. A table that cannot be read ends
// the test, since a run without its rows would prove nothing.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

[[nodiscard]] inline QJsonArray caseTable(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value(u"cases").toArray();
    if (cases.isEmpty())
        qFatal("no cases in %s", path);
    return cases;
}
