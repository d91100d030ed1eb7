#include "regulation_page.h"

#include "rtf/rtf_reader.h"
#include "ui/form/fonts.h"
#include "ui/form/palette.h"
#include "ui/form/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QResizeEvent>
#include <QFontInfo>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace tessivar {

namespace {

constexpr qreal textPointSize = 9;
// Lines are set 1.2 characters apart, as in a Song face: the stand-in faces
// declare lines half again as tall as their characters.
constexpr qreal lineSpacingInCharacters = 1.2;

} // namespace

RegulationPage::RegulationPage(QWidget *parent)
    : QFrame(parent)
    , m_view(new QTextEdit(this))
{
    setObjectName(QStringLiteral("Frame4"));
    m_view->setObjectName(QStringLiteral("RichTextBox2"));
    m_view->setGeometry(twipsRect(30, 120, 5340, 3210));
    m_view->setReadOnly(true); // shown, never changed
    // A caret for the keyboard: the arrows and PageDown move it by line and
    // page, and a screen reader reads the line it comes to.
    m_view->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_view->setAccessibleName(QStringLiteral("诉讼费用交纳办法"));
    m_view->setAccessibleDescription(QStringLiteral("《诉讼费用交纳办法》全文，只读"));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette viewPalette = m_view->palette();
    viewPalette.setColor(QPalette::Base, fromBgr(colors::pageBackground));
    m_view->setPalette(viewPalette);
}

void RegulationPage::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        loadDocument();
    QFrame::showEvent(event);
}

void RegulationPage::loadDocument()
{
    m_loaded = true;
    QFile file(QStringLiteral(":/regulation.rtf"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray rtf = file.readAll();
    // Read into a document of its own and handed to the view whole: filled
    // in place, every paragraph would reach a screen reader as an insertion.
    auto *document = new QTextDocument(m_view);
    const QFont font = songFont(textPointSize);
    document->setDefaultFont(font);
    document->setUndoRedoEnabled(false);
    readRtf(rtf, document);

    QTextBlockFormat spacing;
    spacing.setLineHeight(std::round(QFontInfo(font).pixelSize() * lineSpacingInCharacters),
                          QTextBlockFormat::FixedHeight);
    QTextCursor everything(document);
    everything.select(QTextCursor::Document);
    everything.mergeBlockFormat(spacing);
    m_view->setDocument(document);
    // The view sets its scroll range from the part it has laid out so far;
    // laid out whole, the document is shorter than that estimate, and the view
    // takes the true length on its next resize.
    document->documentLayout()->documentSize();
    QResizeEvent sameSize(m_view->viewport()->size(), m_view->viewport()->size());
    QCoreApplication::sendEvent(m_view->viewport(), &sameSize);
}

} // namespace tessivar
