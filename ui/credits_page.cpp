/*
 * Builds the credits page in its constructor: a picture, a column of text lines, a line of thanks
 * and a label that serves as the exit button. Positions are given in twips and converted as the
 * widgets are placed. The page closes nothing itself; a click on the exit label emits
 * exitRequested() for its owner to act on. The picture and the cursor are loaded once, for the
 * device pixel ratio at construction.
 */
#include "credits_page.h"

#include "exit_cursor_hotspot.h"

#include "built_in_image.h"
#include "fonts.h"
#include "palette.h"
#include "twips.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <functional>

namespace tessivar {

namespace {

// A label that acts on a click, as a button would: pressed and released on it.
class ClickableLabel : public QLabel
{
public:
    ClickableLabel(const QString &text, QWidget *parent, std::function<void()> onClick)
        : QLabel(text, parent)
        , m_onClick(std::move(onClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The widget that took the press also gets the release, even outside its bounds, so moving
        // away before letting go cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

struct ContactLine
{
    const char *name;
    int y; // twips
    const char *text;
};

// The constructor makes one label from each entry, all at the same x; the name becomes the object
// name by which a label can be found later.
constexpr ContactLine contactLines[] = {
    {"Label14", 240, "姓名：Tessivar"},
    {"Label15", 582, "单位：Tessivar 开发组"},
    {"Label16", 924, "电话：暂无"},
    {"Label17", 1266, "手机：暂无"},
    {"Label21", 1608, "电邮：tessivar@example.org"},
    {"Label18", 1950, "说明：本产品仅供参考，具体以立"},
    {"Label19", 2292, "案庭审查为准。"},
    // The scheme is left out so that the address fits beside the picture.
    {"Label22", 2640, "网址：example.org/tessivar"},
};

constexpr const char *webAddress = "https://example.org/tessivar";

QLabel *makeLabel(const char *name, const QString &text, QPoint at, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    // This measures with the font of the moment, so a caller that changes the font afterwards has
    // to call adjustSize() again.
    label->adjustSize(); // sized to its text
    return label;
}

void setTextColour(QLabel *label, QColor colour)
{
    // Works on a copy of the label's own palette, so the other colour roles stay as they are.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The picture, decoded straight to the size it is shown at, in device pixels.
QPixmap loadPicture(QSize shownSize, qreal devicePixelRatio)
{
    // A box of 100 by 120 at ratio 2 is decoded at 200 by 240 pixels; setting the ratio on the
    // pixmap makes it cover 100 by 120 again.
    QPixmap picture = QPixmap::fromImage(
        readBuiltInImage(QStringLiteral(":/credits.jpg"), "jpeg", shownSize * devicePixelRatio));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

// The exit cursor, from its smooth drawing on high-density screens.
QCursor exitCursor(qreal devicePixelRatio)
{
    // A ratio of 1.25 still takes the smaller drawing, 1.5 the larger one. Marked with ratio 2,
    // the larger covers half its pixel size on screen, and one hotspot serves both.
    const bool dense = devicePixelRatio > 1.25;
    QPixmap image = QPixmap::fromImage(readBuiltInImage(
        dense ? QStringLiteral(":/exit-cursor-64.png") : QStringLiteral(":/exit-cursor-32.png"),
        "png"));
    image.setDevicePixelRatio(dense ? 2.0 : 1.0);
    return QCursor(image, artwork::exitCursorHotspotX, artwork::exitCursorHotspotY);
}

} // namespace

CreditsPage::CreditsPage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame5"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(twipsRect(120, 240, 2115, 2595));
    picture->setScaledContents(true); // stretched to fill its box
    // Reads the size set by setGeometry() above, so the geometry has to come first.
    picture->setPixmap(loadPicture(picture->size(), devicePixelRatioF()));
    picture->setAccessibleName(QStringLiteral("Tessivar 图标"));
    picture->setAccessibleDescription(QStringLiteral("天平图案与“诉讼费用计算器”字样"));

    for (const ContactLine &line : contactLines)
        makeLabel(line.name, QString::fromUtf8(line.text),
                  QPoint(fromTwips(2520), fromTwips(line.y)), this);
    // Finds its label by name, so the table must keep an entry called Label22.
    findChild<QLabel *>(QStringLiteral("Label22"))->setToolTip(QString::fromLatin1(webAddress));

    auto *thanks = makeLabel("Label20", QStringLiteral("感谢人民法院立案庭各位同志的大力支持！！！"),
                             QPoint(fromTwips(120), fromTwips(3000)), this);
    thanks->setFont(songFont(10.5, true));
    setTextColour(thanks, fromBgr(colors::thanksText));
    // The larger bold font came after makeLabel() had sized the label, so it is measured again.
    thanks->adjustSize();

    auto *exit = new ClickableLabel(QStringLiteral("退   出"), this, [this] { Q_EMIT exitRequested(); });
    exit->setObjectName(QStringLiteral("Label23"));
    exit->setAccessibleName(QStringLiteral("退出"));
    exit->setAccessibleDescription(QStringLiteral("关闭窗口并退出程序"));
    exit->setFont(songFont(9, true));
    // The Window colour set below is painted because of this; a plain label lets its parent show
    // through.
    exit->setAutoFillBackground(true); // opaque, unlike the other labels
    QPalette exitPalette = exit->palette();
    exitPalette.setColor(QPalette::Window, fromBgr(colors::exitLabelBackground));
    exitPalette.setColor(QPalette::WindowText, fromBgr(colors::exitLabelText));
    exit->setPalette(exitPalette);
    exit->move(fromTwips(4440), fromTwips(240));
    exit->adjustSize();
    exit->setCursor(exitCursor(devicePixelRatioF()));
}

} // namespace tessivar
