/*
 * Finds and replaces text in a VisualWriter's document through a small dialog that works on the
 * writer's own cursor. showFor() sets up the same controls for either finding or replacing, and
 * findNext() moves the writer's selection to the next hit. That selection links one click to the
 * next: replace() looks at it to decide whether there is something to replace, and the next search
 * starts from it. replaceAll() goes to the document directly, without the cursor.
 */
#include "office/windows/WriterFindDialog.h"

#include "core/messages/ShowMessage.h"
#include "office/windows/VisualWriter.h"
#include "office/writer/FindReplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The writer must not be null, since its window() becomes the parent; the dialog is therefore
// destroyed together with that window.
WriterFindDialog::WriterFindDialog(VisualWriter* writer) : QDialog(writer->window(), Qt::Dialog), m_writer(writer)
{
    setObjectName(QStringLiteral("FindReplace"));
    auto* layout = new QGridLayout(this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("text1"));
    m_replacement = new QLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("text2"));
    m_replaceLabel = new QLabel(QStringLiteral("Sostituisci con:"), this);
    m_matchCase = new QCheckBox(QStringLiteral("Maiuscole/minuscole"), this);
    m_matchCase->setObjectName(QStringLiteral("check1"));
    m_wholeWords = new QCheckBox(QStringLiteral("Solo parole intere"), this);
    m_wholeWords->setObjectName(QStringLiteral("check2"));
    auto* next = new QPushButton(QStringLiteral("&Trova successivo"), this);
    next->setObjectName(QStringLiteral("command1"));
    next->setDefault(true);
    m_replace = new QPushButton(QStringLiteral("&Sostituisci"), this);
    m_replace->setObjectName(QStringLiteral("command2"));
    m_replaceAll = new QPushButton(QStringLiteral("Sostituisci &tutto"), this);
    m_replaceAll->setObjectName(QStringLiteral("command3"));
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("command4"));
    layout->addWidget(new QLabel(QStringLiteral("Trova:"), this), 0, 0);
    layout->addWidget(m_find, 0, 1);
    layout->addWidget(m_replaceLabel, 1, 0);
    layout->addWidget(m_replacement, 1, 1);
    layout->addWidget(m_matchCase, 2, 1);
    layout->addWidget(m_wholeWords, 3, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(m_replace, 1, 2);
    layout->addWidget(m_replaceAll, 2, 2);
    layout->addWidget(close, 3, 2);
    connect(next, &QPushButton::clicked, this, &WriterFindDialog::findNext);
    connect(m_replace, &QPushButton::clicked, this, &WriterFindDialog::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &WriterFindDialog::replaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void WriterFindDialog::showFor(bool replacing)
{
    setWindowTitle(replacing ? QStringLiteral("Sostituisci") : QStringLiteral("Trova"));
    for (QWidget* w : {static_cast<QWidget*>(m_replaceLabel), static_cast<QWidget*>(m_replacement),
             static_cast<QWidget*>(m_replace), static_cast<QWidget*>(m_replaceAll)})
        w->setVisible(replacing);
    // selectedText() marks a paragraph break with U+2029. A selection across paragraphs does not
    // fit the one-line field, so the previous search text stays, as it does with no selection.
    if (m_writer->textCursor().hasSelection() && !m_writer->textCursor().selectedText().contains(QChar::ParagraphSeparator))
        m_find->setText(m_writer->textCursor().selectedText());
    // Runs after the visibility changes so that the dialog fits the controls now shown.
    adjustSize();
    show();
    raise();
    activateWindow();
    m_find->setFocus();
    m_find->selectAll();
}

bool WriterFindDialog::findNext()
{
    const QTextCursor found = FindText(*m_writer->document(), m_writer->textCursor(), m_find->text(),
        {m_matchCase->isChecked(), m_wholeWords->isChecked(), false});
    // A null cursor means no hit; the writer's selection then stays as it was.
    if (found.isNull()) {
        ShowMessage(QStringLiteral("Testo non trovato: ") + m_find->text(), MessageStyle::Information, QStringLiteral("ZelpaWrite"));
        return false;
    }
    m_writer->setTextCursor(found);
    return true;
}

void WriterFindDialog::replace()
{
    QTextCursor cursor = m_writer->textCursor();
    const Qt::CaseSensitivity sensitivity = m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Replaces only when the selection is the search text itself. With nothing selected, the first
    // click just finds "casa" and the second replaces it; with the case box off, a selected "CASA"
    // counts as equal to "casa".
    if (cursor.hasSelection() && cursor.selectedText().compare(m_find->text(), sensitivity) == 0) {
        cursor.insertText(m_replacement->text());
        // insertText() leaves the cursor behind the inserted text, so findNext() is handed that
        // place.
        m_writer->setTextCursor(cursor);
    }
    findNext();
}

int WriterFindDialog::replaceAll()
{
    const int replaced = ReplaceAllText(*m_writer->document(), m_find->text(), m_replacement->text(),
        {m_matchCase->isChecked(), m_wholeWords->isChecked(), false});
    // With no hit the same message reports 0.
    ShowMessage(QStringLiteral("Sostituzioni effettuate: ") + QString::number(replaced), MessageStyle::Information,
        QStringLiteral("ZelpaWrite"));
    return replaced;
}
