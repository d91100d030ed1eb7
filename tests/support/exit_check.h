#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Clicks the control from inside a running event loop and gives back the
// loop's exit code: 0 when the click ended the program as closing its last
// window does, 1 when the loop was still running after the time allowed.
inline int exitCodeAfterClicking(QWidget *control, int allowedMilliseconds = 10000)
{
    QTimer::singleShot(0, control, [control] { QTest::mouseClick(control, Qt::LeftButton); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(allowedMilliseconds);
    return QCoreApplication::exec();
}
