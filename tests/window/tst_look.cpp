// The window as it looks on real desktops. CTest runs this once per desktop
// set-up: a KDE colour scheme and font size that Qt's own KDE theme reads
// from a kdeglobals fixture (desktops/), and a locale from LANG; always under
// a real X server. Every check of colour and placement reads the pixels of
// the window as the X server holds them.
//   TESSIVAR_DESKTOP="dark 16"  the scheme and point size the fixture sets,
//                               so that the test first proves they took hold
#include "ui/form/fonts.h"
#include "ui/form/ink_centred_label.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_field.h"
#include "ui/pages/calculator_page.h"
#include "ui/pages/credits_text.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QtTest>

#include <QGlyphRun>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using tessivar::CalculatorPageDescriptor;
using tessivar::MainWindow;
using tessivar::PageControl;
using tessivar::TabStrip;

namespace {

const auto pages = tessivar::calculatorPages();

// How far apart two colours are: the largest difference of a channel.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

QRgb mostCommonColour(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    }
    return std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
               return a.second < b.second;
           })->first;
}

// The ink of text drawn on a plain background: the pixels that stand out
// from the area's most common colour.
struct Ink
{
    QRect bounds;    // in the image
    QRgb strongest;  // the pixel that differs most from the background
};

Ink inkIn(const QImage &image, const QRect &area, int threshold = 96)
{
    const QRgb background = mostCommonColour(image, area);
    Ink ink{QRect(), background};
    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int d = distance(pixel, background);
            if (d > strongest) {
                strongest = d;
                ink.strongest = pixel;
            }
            if (d >= threshold)
                ink.bounds |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QString colourName(QRgb colour)
{
    return QColor(colour).name();
}

// A text-bearing part of the window: a control, or one tab of the strip.
struct TextPart
{
    int tab;          // the tab to select before looking
    QString control;  // object name, or "tab N" for a tab's caption
    QColor colour;    // the text colour the window specifies
};

QList<TextPart> textParts()
{
    const QColor black(Qt::black);
    QList<TextPart> parts;
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const CalculatorPageDescriptor &page = pages[tab];
        for (const char *name : {page.amountCaption.name, page.feeCaption.name, page.amountField,
                                 page.feeField, page.calculateButton, page.reverseButton,
                                 page.exitButton, page.footer})
            parts.append({int(tab), QString::fromLatin1(name), black});
    }
    parts.append({MainWindow::RegulationTab, QStringLiteral("RichTextBox2"), black});
    for (const auto &line : tessivar::credits::contactLines)
        parts.append({MainWindow::CreditsTab, QString::fromLatin1(line.name), black});
    parts.append({MainWindow::CreditsTab, QString::fromLatin1(tessivar::credits::acknowledgement.name),
                  QColor(0x80, 0x40, 0x40)});
    parts.append({MainWindow::CreditsTab, QString::fromLatin1(tessivar::credits::exitLabel.name),
                  QColor(0xFF, 0x00, 0x00)});
    for (int tab = 0; tab < 6; ++tab)
        parts.append({MainWindow::CreditsTab, QStringLiteral("tab %1").arg(tab), QColor(0, 0, 0xC0)});
    return parts;
}

void addTextPartRows()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("colour");
    for (const TextPart &part : textParts())
        QTest::addRow("%s on tab %d", qPrintable(part.control), part.tab)
            << part.tab << part.control << part.colour;
}

// The window's own colours, which no desktop may change.
const QColor windowCyan(0xC0, 0xFF, 0xFF);
const QColor pagePink(0xFF, 0xC0, 0xC0);
const QColor exitLabelGreen(0x80, 0xFF, 0x80);

// In window pixels: the panel inside its border (the window's edges cut off
// the border on the right and at the bottom) and the page frame on it.
constexpr QRect insidePanelBorder(2, 22, 372, 230);
constexpr QRect pageFrame(8, 24, 361, 225);

// The strips of the panel around the page frame, where the window's own
// colour shows.
QList<std::pair<const char *, QRect>> aroundThePage()
{
    const QRect panel = insidePanelBorder;
    const QRect frame = pageFrame;
    return {
        {"left of", QRect(QPoint(panel.left(), panel.top()), QPoint(frame.left() - 1, panel.bottom()))},
        {"above", QRect(QPoint(panel.left(), panel.top()), QPoint(panel.right(), frame.top() - 1))},
        {"right of", QRect(QPoint(frame.right() + 1, panel.top()), panel.bottomRight())},
        {"below", QRect(QPoint(panel.left(), frame.bottom() + 1), panel.bottomRight())},
    };
}

void addPageRows()
{
    QTest::addColumn<int>("tab");
    for (std::size_t tab = 0; tab < pages.size(); ++tab)
        QTest::newRow(pages[tab].key) << int(tab);
}

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
         + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

} // namespace

class LookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void textColours_data() { addTextPartRows(); }
    void textColours();
    void textFitsItsControl_data() { addTextPartRows(); }
    void textFitsItsControl();
    void glyphsHaveSimplifiedForms_data() { addTextPartRows(); }
    void glyphsHaveSimplifiedForms();
    void creditsLinesDoNotOverlap();
    void captionColonsAlign_data() { addPageRows(); }
    void captionColonsAlign();
    void fixedBoxesHoldTheirTextCentred_data();
    void fixedBoxesHoldTheirTextCentred();
    void footerClearsThePageBorder_data() { addPageRows(); }
    void footerClearsThePageBorder();
    void fieldTextIsCentred_data() { addPageRows(); }
    void fieldTextIsCentred();
    void regulationLinesAreCloseSet();
    void panelBorderIsDrawnOnTheLeft();
    void windowColourAroundThePage_data();
    void windowColourAroundThePage();
    void backgroundBehindText_data();
    void backgroundBehindText();
    void focusIsVisible_data();
    void focusIsVisible();
    void popupsKeepTheWindowColours_data();
    void popupsKeepTheWindowColours();
    void partReadNoteClearsTheControls_data();
    void partReadNoteClearsTheControls();

private:
    QImage select(int tab);
    [[nodiscard]] QImage grab(const QRect &area) const;
    [[nodiscard]] int tabShowing(const QWidget *widget) const;
    [[nodiscard]] QWidget *control(const QString &name) const;
    [[nodiscard]] QRect inWindow(const QWidget *widget) const;
    [[nodiscard]] QRect textArea(int tab, const QString &control) const;

    std::unique_ptr<MainWindow> m_window;
};

void LookTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), "xcb");
    // The desktop set-up took hold: the application's own font and colours
    // are the desktop's, which the window must not follow.
    const QStringList desktop = qEnvironmentVariable("TESSIVAR_DESKTOP").split(' ');
    if (desktop.size() == 2) {
        QCOMPARE(QApplication::font().pointSize(), desktop[1].toInt());
        const bool dark = QApplication::palette().color(QPalette::WindowText).lightness() > 128;
        QCOMPARE(dark, desktop[0] == "dark");
    }
    std::printf("desktop: font %s, text %s on %s; locale %s\n",
                qPrintable(QApplication::font().family()),
                qPrintable(QApplication::palette().color(QPalette::WindowText).name()),
                qPrintable(QApplication::palette().color(QPalette::Window).name()),
                qPrintable(QLocale::system().name()));

    m_window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::Tab(tab));
        page->amountField()->setText(QStringLiteral("150000"));
        page->feeField()->setText(QStringLiteral("3300"));
    }
}

void LookTest::cleanupTestCase()
{
    m_window.reset();
}

// Selects a tab without the click that would empty the fields, and gives the
// window's pixels as the X server holds them.
QImage LookTest::select(int tab)
{
    const QSignalBlocker quiet(m_window->tabStrip());
    m_window->tabStrip()->setCurrentIndex(tab);
    m_window->repaint();
    QTest::qWait(30);
    return m_window->screen()
        ->grabWindow(m_window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The window's pixels in an area, as the X server holds them once the window
// has painted.
QImage LookTest::grab(const QRect &area) const
{
    m_window->repaint();
    return m_window->screen()
        ->grabWindow(m_window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The tab whose page holds a control.
int LookTest::tabShowing(const QWidget *widget) const
{
    const TabStrip *strip = m_window->tabStrip();
    for (int tab = 0; tab < strip->tabBar()->count(); ++tab) {
        if (strip->frame(tab)->isAncestorOf(widget))
            return tab;
    }
    return -1;
}

QWidget *LookTest::control(const QString &name) const
{
    return m_window->findChild<QWidget *>(name);
}

QRect LookTest::inWindow(const QWidget *widget) const
{
    return QRect(widget->mapTo(m_window.get(), QPoint()), widget->size());
}

// Where a part's text is drawn, in window coordinates, clear of borders.
QRect LookTest::textArea(int tab, const QString &name) const
{
    Q_UNUSED(tab);
    if (name.startsWith(QLatin1String("tab "))) {
        const QTabBar *tabs = m_window->tabStrip()->tabBar();
        const QRect tabRect = tabs->tabRect(name.mid(4).toInt());
        return QRect(tabs->mapTo(m_window.get(), tabRect.topLeft()), tabRect.size())
            .adjusted(3, 3, -3, -2);
    }
    const QWidget *widget = control(name);
    if (const auto *view = qobject_cast<const QTextEdit *>(widget))
        return inWindow(view->viewport());
    if (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QLineEdit *>(widget))
        return inWindow(widget).adjusted(3, 3, -3, -3);
    // A label: the part of it inside its page.
    return inWindow(widget) & inWindow(widget->parentWidget()).adjusted(2, 2, -2, -2);
}

void LookTest::textColours()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    QFETCH(QColor, colour);

    const QImage image = select(tab);
    const Ink ink = inkIn(image, textArea(tab, control));
    QVERIFY2(distance(ink.strongest, colour.rgb()) <= 40,
             qPrintable(QStringLiteral("text drawn in %1, specified %2")
                            .arg(colourName(ink.strongest), colour.name())));
}

void LookTest::textFitsItsControl()
{
    QFETCH(int, tab);
    QFETCH(QString, control);

    select(tab);
    if (control.startsWith(QLatin1String("tab "))) {
        const QTabBar *tabs = m_window->tabStrip()->tabBar();
        const int index = control.mid(4).toInt();
        const QString drawn = tessivar::withHalfWidthSpaces(tabs->tabText(index), tabs->font());
        const qreal width = QFontMetricsF(tabs->font()).horizontalAdvance(drawn);
        QVERIFY2(width <= tabs->tabRect(index).width() - 4,
                 qPrintable(QStringLiteral("%1 px in a %2 px tab")
                                .arg(width)
                                .arg(tabs->tabRect(index).width())));
        return;
    }
    const QWidget *widget = this->control(control);
    QVERIFY(widget);
    const QFontMetricsF metrics(widget->font());
    qreal width = 0;
    int room = widget->width();
    if (const auto *label = dynamic_cast<const tessivar::InkCentredLabel *>(widget)) {
        width = label->drawnTextWidth();
    } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        width = metrics.horizontalAdvance(label->text());
    } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        width = metrics.horizontalAdvance(button->text());
        room -= 8;
    } else if (const auto *field = qobject_cast<const QLineEdit *>(widget)) {
        width = metrics.horizontalAdvance(field->text());
        room -= 8;
    } else {
        QSKIP("a view: its text wraps");
    }
    QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 px of text in %2 px").arg(width).arg(room)));

    // The text stays inside the page, even where its box reaches past it.
    const QWidget *page = widget->parentWidget();
    qreal left = widget->x();
    for (const auto &box : {tessivar::credits::acknowledgement, tessivar::credits::exitLabel}) {
        if (control == QLatin1String(box.name))
            left += (widget->width() - width) / 2; // centred in its box
    }
    QVERIFY2(left >= 0 && left + width <= page->width() - 2,
             qPrintable(QStringLiteral("text from %1 to %2 in a page %3 px wide")
                            .arg(left)
                            .arg(left + width)
                            .arg(page->width())));
}

// Han characters come from a face with the simplified forms, whatever the
// locale: the window's own faces, never a Japanese or traditional one.
void LookTest::glyphsHaveSimplifiedForms()
{
    QFETCH(int, tab);
    QFETCH(QString, control);

    QString text;
    QFont font;
    if (control.startsWith(QLatin1String("tab "))) {
        const QTabBar *tabs = m_window->tabStrip()->tabBar();
        text = tabs->tabText(control.mid(4).toInt());
        font = tabs->font();
    } else {
        select(tab); // calculator pages take their faces on first showing
        const QWidget *widget = this->control(control);
        font = widget->font();
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
        } else if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
            text = button->text();
        } else if (const auto *view = qobject_cast<const QTextEdit *>(widget)) {
            text = view->document()->firstBlock().text();
            font = view->document()->defaultFont();
        } else {
            text = QStringLiteral("元"); // a field: what a person types
        }
    }
    text.append(QChar(u'：')); // its form differs most between the regions
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    QStringList allowed = tessivar::dialogFamilies() + tessivar::songFamilies();
    for (const QString &face : faces) {
        if (face.contains(QLatin1String("CJK")) || face.contains(QLatin1String("Han")))
            QVERIFY2(allowed.contains(face), qPrintable(faces.join(", ")));
    }
    QVERIFY2(!faces.isEmpty(), qPrintable(text));
}

void LookTest::creditsLinesDoNotOverlap()
{
    select(MainWindow::CreditsTab);
    QList<const QWidget *> labels;
    for (const auto &line : tessivar::credits::contactLines)
        labels.append(control(QString::fromLatin1(line.name)));
    labels.append(control(QString::fromLatin1(tessivar::credits::exitLabel.name)));
    labels.append(control(QStringLiteral("Image1")));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i]->geometry().intersects(labels[j]->geometry()),
                     qPrintable(labels[i]->objectName() + " and " + labels[j]->objectName()));
    }
}

// "诉讼  标的：" over "案件受理费：": both colons end on the same column.
void LookTest::captionColonsAlign()
{
    QFETCH(int, tab);
    const CalculatorPageDescriptor &page = pages[std::size_t(tab)];
    const QImage image = select(tab);
    QList<int> ends;
    for (const char *name : {page.amountCaption.name, page.feeCaption.name}) {
        const QWidget *caption = control(QString::fromLatin1(name));
        const QWidget *field = control(QString::fromLatin1(page.amountField));
        // From the caption's left edge to the fields, whatever its width.
        QRect area = inWindow(caption);
        area.setRight(inWindow(field).left() - 2);
        const Ink ink = inkIn(image, area);
        QVERIFY(ink.bounds.isValid());
        ends << ink.bounds.right();
        QVERIFY2(ink.bounds.right() <= inWindow(caption).right(), "text wider than its caption");
    }
    std::printf("%s: captions end at x %d and %d\n", page.key, ends[0], ends[1]);
    QCOMPARE(ends[0], ends[1]);
}

void LookTest::fixedBoxesHoldTheirTextCentred_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("size");
    QTest::newRow("exit label") << tessivar::credits::exitLabel.name << QSize(47, 12);
    QTest::newRow("acknowledgement") << tessivar::credits::acknowledgement.name << QSize(360, 14);
}

void LookTest::fixedBoxesHoldTheirTextCentred()
{
    QFETCH(QString, control);
    QFETCH(QSize, size);

    const QImage image = select(MainWindow::CreditsTab);
    const auto *label = dynamic_cast<const tessivar::InkCentredLabel *>(this->control(control));
    QVERIFY(label);
    QCOMPARE(label->size(), size);
    const QRect box = inWindow(label);
    const QRect page = inWindow(label->parentWidget()).adjusted(2, 2, -2, -2);
    const Ink ink = inkIn(image, box & page);
    QVERIFY(ink.bounds.isValid());
    // Whole: a clipped text would run into the box's edge.
    QVERIFY2(ink.bounds.left() > box.left() && ink.bounds.right() < std::min(box.right(), page.right()),
             "text cut off at the box's edge");
    // Centred by its advance, as text is: the strokes' own side bearings
    // (the full-width "！" has its stroke left of centre) come on top.
    const QFontMetricsF metrics(label->font());
    const QRectF strokes = metrics.tightBoundingRect(label->drawnText());
    const qreal start = (box.width() - label->drawnTextWidth()) / 2;
    const qreal expectedLeft = start + strokes.left();
    const qreal expectedRight = box.width() - (start + strokes.right());
    const int leftGap = ink.bounds.left() - box.left();
    const int rightGap = box.right() + 1 - (ink.bounds.right() + 1);
    std::printf("%s: %dx%d, text %d px from the left and %d from the right (expected %.1f, %.1f)\n",
                qPrintable(control), box.width(), box.height(), leftGap, rightGap, expectedLeft,
                expectedRight);
    QVERIFY2(std::abs(leftGap - expectedLeft) <= 2 && std::abs(rightGap - expectedRight) <= 2,
             "not centred");
}

void LookTest::footerClearsThePageBorder()
{
    QFETCH(int, tab);
    const QImage image = select(tab);
    const auto *footer = control(QString::fromLatin1(pages[std::size_t(tab)].footer));
    const auto *page = qobject_cast<const QFrame *>(footer->parentWidget());
    const int border = inWindow(page).bottom() - page->frameWidth() + 1; // its first row
    const int frame = page->frameWidth();
    QRect area = inWindow(footer) & inWindow(page).adjusted(frame, frame, -frame, -frame);
    const Ink ink = inkIn(image, area);
    QVERIFY(ink.bounds.isValid());
    std::printf("%s: footer text ends at y %d, the border starts at y %d\n",
                pages[std::size_t(tab)].key, ink.bounds.bottom(), border);
    QVERIFY2(ink.bounds.bottom() < border - 1, "text touches the border");
    QVERIFY2(std::abs((ink.bounds.top() - inWindow(footer).top()) - (border - 1 - ink.bounds.bottom())) <= 1,
             "not in the middle of the space above the border");
}

// A Chinese character has as much room above it as below it in a field.
void LookTest::fieldTextIsCentred()
{
    QFETCH(int, tab);
    QLineEdit *field = m_window->calculatorPage(MainWindow::Tab(tab))->amountField();
    const QString kept = field->text();
    field->setText(QStringLiteral("国国"));
    const QImage image = select(tab);
    field->setText(kept);

    const QRect box = inWindow(field);
    // The white inside of the frame: the rows that are white at the far end.
    int top = box.top();
    while (top < box.bottom() && image.pixel(box.right() - 4, top) != QColor(Qt::white).rgb())
        ++top;
    int bottom = box.bottom();
    while (bottom > top && image.pixel(box.right() - 4, bottom) != QColor(Qt::white).rgb())
        --bottom;
    const Ink ink = inkIn(image, QRect(box.left() + 3, top, box.width() / 2, bottom - top + 1));
    QVERIFY(ink.bounds.isValid());
    const int above = ink.bounds.top() - top;
    const int below = bottom - ink.bounds.bottom();
    std::printf("%s: %d px above the character, %d px below\n", pages[std::size_t(tab)].key,
                above, below);
    QVERIFY2(std::abs(above - below) <= 1, "not centred");
}

void LookTest::regulationLinesAreCloseSet()
{
    select(MainWindow::RegulationTab);
    const auto *view = qobject_cast<QTextEdit *>(control(QStringLiteral("RichTextBox2")));
    QVERIFY(view);
    // The first paragraph that wraps: its lines' distance.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (layout->lineCount() < 2)
            continue;
        const qreal spacing = layout->lineAt(1).y() - layout->lineAt(0).y();
        const int shown = int(view->viewport()->height() / spacing);
        std::printf("regulation: lines %.1f px apart, %d lines shown\n", spacing, shown);
        QVERIFY2(spacing <= 15, "lines set as far apart as the face's own line height");
        QVERIFY(shown >= 14);
        return;
    }
    QFAIL("no paragraph wraps");
}

// The panel under the tabs has its border on the left as on the top.
void LookTest::panelBorderIsDrawnOnTheLeft()
{
    const QImage image = select(MainWindow::CreditsTab);
    const QRgb background = image.pixel(4, image.height() / 2); // between border and page
    const int panelTop = m_window->tabStrip()->tabBar()->height() + 2;
    for (int y = panelTop; y < image.height() - 1; ++y)
        QVERIFY2(distance(image.pixel(0, y), background) > 24, qPrintable(QString::number(y)));
}

void LookTest::windowColourAroundThePage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QRect>("area");
    for (int tab = 0; tab < 6; ++tab) {
        for (const auto &[side, area] : aroundThePage())
            QTest::addRow("%s the page on tab %d", side, tab) << tab << area;
    }
}

// Between the panel's border and the page frame, and out to the window's
// edges, every pixel is the window's own colour: nothing the style or the
// desktop fills in.
void LookTest::windowColourAroundThePage()
{
    QFETCH(int, tab);
    QFETCH(QRect, area);

    const QImage image = select(tab);
    QVERIFY(image.rect().contains(area));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(pixel == windowCyan.rgb(),
                     qPrintable(QStringLiteral("(%1, %2) is %3, the window's colour %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(colourName(pixel), windowCyan.name())));
        }
    }
}

void LookTest::backgroundBehindText_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("shading"); // how far the style may shade the colour
    const QRect insideFrameBorder = pageFrame.adjusted(2, 2, -2, -2);
    for (int tab = 0; tab < 6; ++tab)
        QTest::addRow("page frame on tab %d", tab) << tab << insideFrameBorder << pagePink << 0;
    // The tabs are shaded as the style shades a tab, lighter for the current
    // one and darker for the others, but in the window's colour.
    for (int tab = 0; tab < 6; ++tab) {
        const QString caption = QStringLiteral("tab %1").arg(tab);
        QTest::addRow("tab %d", tab) << int(MainWindow::CreditsTab)
                                     << textArea(MainWindow::CreditsTab, caption) << windowCyan << 24;
    }
    const QString exitLabel = QString::fromLatin1(tessivar::credits::exitLabel.name);
    QTest::newRow("exit label") << int(MainWindow::CreditsTab)
                                << textArea(MainWindow::CreditsTab, exitLabel) << exitLabelGreen << 0;
}

// The colour behind a control's text and pictures: the most common one in it.
void LookTest::backgroundBehindText()
{
    QFETCH(int, tab);
    QFETCH(QRect, area);
    QFETCH(QColor, colour);
    QFETCH(int, shading);

    const QImage image = select(tab);
    const QRgb background = mostCommonColour(image, area);
    std::printf("%s: %s\n", QTest::currentDataTag(), qPrintable(colourName(background)));
    QVERIFY2(distance(background, colour.rgb()) <= shading,
             qPrintable(QStringLiteral("%1 behind the text, specified %2")
                            .arg(colourName(background), colour.name())));
}

// Every control the Tab key reaches, each tab of the strip on its own.
void LookTest::focusIsVisible_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTabBar *tabs = m_window->tabStrip()->tabBar();
    QWidget *widget = tabs;
    do {
        if (widget == tabs) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                QTest::addRow("tab %d of the strip", tab) << tab << tabs->objectName();
        } else if (takesTabFocus(widget) && !widget->isHidden()) {
            QTest::addRow("%s %s on tab %d", widget->metaObject()->className(),
                          qPrintable(widget->objectName()), tabShowing(widget))
                << tabShowing(widget) << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != tabs);
}

// The Tab key brings the focus to a control, and the control shows it: at
// least a one-pixel outline's worth of its pixels, or of those just around
// it, changes, and a two-pixel outline's worth changes by a contrast of 3:1
// or more against what it replaces.
void LookTest::focusIsVisible()
{
    QFETCH(int, tab);
    QFETCH(QString, control);

    select(tab);
    QTabBar *tabs = m_window->tabStrip()->tabBar();
    // The exit buttons share a name: each is looked for on its own page.
    QWidget *widget = control == tabs->objectName()
        ? tabs
        : m_window->tabStrip()->frame(tab)->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The part that shows: the window's edge cuts off the last tab.
    const QRect box = m_window->rect()
        & (widget == tabs ? QRect(tabs->mapTo(m_window.get(), tabs->tabRect(tab).topLeft()),
                                  tabs->tabRect(tab).size())
                          : inWindow(widget));
    // With room for a ring just outside.
    const QRect area = box.adjusted(-2, -2, 2, 2) & m_window->rect();
    // An empty field, as a tab switch leaves it: a selected text would stand
    // out by itself.
    QString kept;
    auto *field = qobject_cast<QLineEdit *>(widget);
    if (field) {
        kept = field->text();
        field->clear();
    }
    const auto restore = qScopeGuard([&] {
        if (field)
            field->setText(kept);
    });

    // The control the Tab key leaves for this one.
    QWidget *before = widget->previousInFocusChain();
    while (!(before->isVisible() && takesTabFocus(before)))
        before = before->previousInFocusChain();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(before->hasFocus());
    const QImage unfocused = grab(area);
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(widget->hasFocus());
    QImage focused;
    // Until the focus is painted; if nothing ever changes, the counts below say so.
    static_cast<void>(QTest::qWaitFor([&] {
        focused = grab(area);
        return focused != unfocused;
    }));

    int changed = 0;
    int standingOut = 0;
    double weakest = 21;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QRgb was = unfocused.pixel(x, y);
            const QRgb is = focused.pixel(x, y);
            if (was == is)
                continue;
            ++changed;
            const double ratio = contrast(was, is);
            weakest = std::min(weakest, ratio);
            if (ratio >= 3)
                ++standingOut;
        }
    }
    // The pixels of a one-pixel outline of a box, and of a two-pixel one.
    const auto outlineOf = [](QSize size) { return 2 * (size.width() + size.height()) - 4; };
    const int outline = outlineOf(box.size());
    const int twoPixelOutline = outline + outlineOf(box.size() - QSize(2, 2));
    std::printf("%s: %dx%d, %d pixels change, %d of them by 3:1 or more (weakest %.2f:1)\n",
                QTest::currentDataTag(), box.width(), box.height(), changed, standingOut, weakest);
    QVERIFY2(changed >= outline,
             qPrintable(QStringLiteral("%1 pixels change, a one-pixel outline has %2")
                            .arg(changed)
                            .arg(outline)));
    QVERIFY2(standingOut >= twoPixelOutline,
             qPrintable(QStringLiteral("%1 pixels change by 3:1 or more, "
                                       "a two-pixel outline has %2")
                            .arg(standingOut)
                            .arg(twoPixelOutline)));
}

QTEST_MAIN(LookTest)

void LookTest::popupsKeepTheWindowColours_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("tool tip of the fee") << false;
    QTest::newRow("context menu of the fee field") << true;
}

// A tool tip and a context menu are windows of their own: under any desktop
// scheme they are drawn as in the plain run, dark text on a light ground,
// and the menu shows no icon from the desktop's icon theme.
void LookTest::popupsKeepTheWindowColours()
{
    QFETCH(bool, menu);
    select(MainWindow::PropertyTab);
    tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::PropertyTab);
    static_cast<QPushButton *>(page->control(PageControl::CalculateButton))->click();
    auto *fee = static_cast<tessivar::CalculatorField *>(page->feeField());
    QWidget *popup = nullptr;
    if (menu) {
        QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(5, 5), fee->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(fee, &ask);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        popup = QApplication::activePopupWidget();
        for (const QAction *action : static_cast<QMenu *>(popup)->actions())
            QVERIFY2(!action->isIconVisibleInMenu(), qPrintable(action->text()));
    } else {
        fee->showExplanation();
        QTRY_VERIFY(QToolTip::isVisible());
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto tip = std::find_if(windows.begin(), windows.end(), [](const QWidget *widget) {
            return widget->isVisible() && widget->objectName() == QLatin1String("qtooltip_label");
        });
        QVERIFY(tip != windows.end());
        popup = *tip;
    }
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    popup->repaint();
    // From the screen, as it shows the popup.
    const QRect area = popup->frameGeometry();
    const QImage image = popup->screen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage();
    QVERIFY(!image.isNull());
    const QRgb ground = mostCommonColour(image, image.rect());
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    std::printf("%s: ground %s, darkest grey %d\n", QTest::currentDataTag(),
                qPrintable(colourName(ground)), darkest);
    if (menu)
        static_cast<QMenu *>(popup)->close();
    else
        QToolTip::hideText();
    QVERIFY2(qGray(ground) > 200, qPrintable(colourName(ground)));
    QVERIFY2(darkest < 80, qPrintable(QString::number(darkest)));
}

void LookTest::partReadNoteClearsTheControls_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        QTest::addRow("%s, 计算 with 12.5万", pages[tab].key)
            << int(tab) << true << QStringLiteral("12.5万") << QString();
        QTest::addRow("%s, 反算标的 with 3300元整", pages[tab].key)
            << int(tab) << false << QString() << QStringLiteral("3300元整");
    }
}

// A calculation that read a field only in part shows that field's note at
// once, as a tool tip until the next key: it covers neither the result, nor
// the field typed into, nor a button, and it is on the screen.
void LookTest::partReadNoteClearsTheControls()
{
    QFETCH(int, tab);
    QFETCH(bool, forward);
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    select(tab);
    tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::Tab(tab));
    const QString keptAmount = page->amountField()->text();
    const QString keptFee = page->feeField()->text();
    const auto restore = qScopeGuard([&] {
        QToolTip::hideText();
        page->amountField()->setText(keptAmount);
        page->feeField()->setText(keptFee);
    });
    page->amountField()->setText(amount);
    page->feeField()->setText(fee);
    static_cast<QPushButton *>(page->control(forward ? PageControl::CalculateButton
                                                     : PageControl::ReverseButton))
        ->click();
    const QLineEdit *readFrom = forward ? page->amountField() : page->feeField();
    QVERIFY(readFrom->toolTip().contains(QStringLiteral("未计入")));
    QWidget *tip = nullptr;
    QTRY_VERIFY(tip = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->objectName() == QLatin1String("qtooltip_label"))
                return window;
        }
        return static_cast<QWidget *>(nullptr);
    }());
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    QCOMPARE(QToolTip::text().isEmpty(), false);
    const QRect shown = tip->frameGeometry();
    std::printf("%s: the note at (%d, %d) %dx%d\n", QTest::currentDataTag(), shown.x(),
                shown.y(), shown.width(), shown.height());
    for (const QWidget *control : page->focusOrder()) {
        const QRect at(control->mapToGlobal(QPoint()), control->size());
        QVERIFY2(!shown.intersects(at),
                 qPrintable(QStringLiteral("the note covers %1 at (%2, %3) %4x%5")
                                .arg(control->objectName())
                                .arg(at.x())
                                .arg(at.y())
                                .arg(at.width())
                                .arg(at.height())));
    }
    QVERIFY(tip->screen()->availableGeometry().contains(shown));
}

#include "tst_look.moc"
