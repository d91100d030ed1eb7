/*
 * Builds the whole start page in its constructor: the picture first, then the labels, whose texts
 * and places come from the credits constants in twips. placed() does what the labels have in
 * common, and the constructor adds fonts, colours and accessible texts to those that need them. A
 * click on the exit label is only passed on as exitRequested; ending the program is left to
 * whoever is connected.
 */
#include "credits_page.h"

#include "credits_text.h"
#include "ui/form/built_in_image.h"
#include "ui/form/clickable_label.h"
#include "ui/form/desktop_cursor_size.h"
#include "ui/form/exit_cursor.h"
#include "ui/form/fonts.h"
#include "ui/form/ink_centred_label.h"
#include "ui/form/palette.h"
#include "ui/form/twips.h"

#include <QLabel>
#include <QPixmap>


namespace tessivar {

namespace {

// Names a label, gives it its text and puts it in its place, at its own size
// or sized to the text.
template<typename Label>
Label *placed(Label *label, const credits::Line &line)
{
    // The text has to be in before adjustSize() measures it. The contact lines have width 0 and
    // take that path, in the font the label has at that moment; exitLabel brings its own box of
    // 705 by 180 twips.
    label->setText(QString::fromUtf8(line.text));
    label->setObjectName(QString::fromLatin1(line.name));
    if (line.toolTip)
        label->setToolTip(QString::fromUtf8(line.toolTip));
    label->move(fromTwips(line.x), fromTwips(line.y));
    if (line.width > 0)
        label->resize(fromTwips(line.width), fromTwips(line.height));
    else
        label->adjustSize();
    return label;
}

void setTextColour(QLabel *label, QColor colour)
{
    // Changes a copy of the label's palette, so its other colours stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The picture, decoded straight to the size it is shown at, in device pixels.
QPixmap loadPicture(QSize shownSize, qreal devicePixelRatio)
{
    // At a ratio of 1.5, a box of 140 by 170 asks for 210 by 255 pixels.
    QPixmap picture = QPixmap::fromImage(
        readBuiltInImage(QStringLiteral(":/credits.jpg"), "jpeg", shownSize * devicePixelRatio));
    // Makes those 210 by 255 pixels count as 140 by 170 again in layout.
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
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
    // Needs the geometry set above, since the box's size decides how large the picture is decoded.
    picture->setPixmap(loadPicture(picture->size(), devicePixelRatioF()));
    picture->setAccessibleName(QString::fromUtf8(texts::credits::pictureName));
    picture->setAccessibleDescription(QString::fromUtf8(texts::credits::pictureDescription));

    for (const credits::Line &line : credits::contactLines)
        placed(new QLabel(this), line);

    auto *thanks = placed(new InkCentredLabel(this), credits::acknowledgement);
    thanks->setHorizontalAlignment(Qt::AlignHCenter);
    // Setting the font after placed() is fine here, because the box has a fixed size.
    thanks->setFont(songFont(10.5, true));
    setTextColour(thanks, fromBgr(colors::thanksText));

    m_exitLabel = placed(new ClickableLabel(this), credits::exitLabel);
    auto *exit = m_exitLabel;
    connect(exit, &ClickableLabel::clicked, this, &CreditsPage::exitRequested);
    exit->setAccessibleName(QString::fromUtf8(texts::credits::exitName));
    exit->setAccessibleDescription(QString::fromUtf8(texts::credits::exitDescription));
    exit->setHorizontalAlignment(Qt::AlignHCenter);
    exit->setHalfWidthSpaces(true);
    exit->setFont(songFont(9, true));
    exit->setAutoFillBackground(true); // opaque, unlike the other labels
    QPalette exitPalette = exit->palette();
    // This colour shows only because autoFillBackground is on.
    exitPalette.setColor(QPalette::Window, fromBgr(colors::exitLabelBackground));
    exitPalette.setColor(QPalette::WindowText, fromBgr(colors::exitLabelText));
    exit->setPalette(exitPalette);
    exit->setCursor(exitCursor(devicePixelRatioF(), desktopCursorSize(*screen())));
}

} // namespace tessivar
