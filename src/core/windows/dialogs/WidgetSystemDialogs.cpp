#include "core/windows/dialogs/WidgetSystemDialogs.h"

#include "core/print/PrintFonts.h"
#include "core/sheet/CellStyle.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// A filter as the dialog shows it: the description, with its patterns in brackets unless it ends
// with them already.
QString nameFilter(const FileFilter& filter)
{
    const QString patterns = filter.patterns.join(u' ');
    if (filter.description.endsWith(QStringLiteral("(") + patterns + QStringLiteral(")")))
        return filter.description;
    return filter.description + QStringLiteral(" (") + patterns + QStringLiteral(")");
}

// A font the machine lacks opens the dialog on its stand-in. The family box shows the stored name
// instead until the user picks another family, which `familyChosen` then records: without that
// pick the stored name is what the dialog returns, so confirming it does not swap a layout's font
// for the stand-in of this machine.
void keepStoredFamily(QFontDialog& dialog, const QString& stored, const QString& standIn, bool& familyChosen)
{
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, [standIn, &familyChosen](const QFont& font) {
        familyChosen = familyChosen || font.family() != standIn;
    });
    if (stored.isEmpty() || stored == standIn)
        return;
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
        if (box->isReadOnly() && box->text() == standIn) {
            box->setObjectName(QStringLiteral("familyEdit"));
            box->setText(stored);
            // The dialog writes the stand-in's name back whenever it fills its family list again.
            QObject::connect(box, &QLineEdit::textChanged, box, [box, stored, standIn, &familyChosen](const QString& text) {
                if (text == standIn && !familyChosen)
                    box->setText(stored);
            });
            break;
        }
    }
}

} // namespace

std::optional<FileDialogAnswer> WidgetSystemDialogs::chooseFile(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!request.save && (request.flags & FileDialogFlags::FileMustExist) ? QFileDialog::ExistingFile
                                                                                       : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & FileDialogFlags::OverwritePrompt));
    QStringList names;
    for (const FileFilter& filter : ParseFileFilter(request.filter))
        names << nameFilter(filter);
    dialog.setNameFilters(names);
    if (request.filterIndex >= 1 && request.filterIndex <= names.size())
        dialog.selectNameFilter(names[request.filterIndex - 1]);
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    const QFileInfo proposed(request.fileName);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.fileName.isEmpty()) {
        if (request.fileName.contains(u'/'))
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileDialogAnswer{dialog.selectedFiles().first(), static_cast<int>(names.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<QString> WidgetSystemDialogs::chooseFolder(const QString& title, const QString& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder,
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<int> WidgetSystemDialogs::chooseColour(int initial, int)
{
    const QColor colour = QColorDialog::getColor(sheet::colourFromNumber(initial), QApplication::activeWindow(),
        QString(), QColorDialog::DontUseNativeDialog);
    if (!colour.isValid())
        return std::nullopt;
    return sheet::numberFromColour(colour);
}

// The toolkit's font dialog has no colour: a button "&Colore..." beside its OK and Cancel opens the
// colour dialog and shows the colour chosen on a swatch. The dialog keeps its own keys (Enter
// confirms, Esc cancels), and Cancel drops the colour with the rest.
std::optional<FontChoice> WidgetSystemDialogs::chooseFont(const FontChoice& initial)
{
    QFont preset = ResolvedPrintFont(initial.font);
    // The dialog finds the style to mark by its name: name the family's style of that weight and
    // slant, or it marks the first of the list ("Bold") for a plain font.
    // The dialog lists the installed families: it starts on the one that draws the stored font.
    const QString family = QFontInfo(preset).family();
    preset.setFamilies({family});
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::bold(family, style) == initial.font.bold && QFontDatabase::italic(family, style) == initial.font.italic) {
            preset.setStyleName(style);
            break;
        }
    }
    QFontDialog dialog(preset, QApplication::activeWindow());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    bool familyChosen = false;
    keepStoredFamily(dialog, initial.font.name, dialog.currentFont().family(), familyChosen);
    int colour = initial.colour;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* button = buttons->addButton(QStringLiteral("&Colore..."), QDialogButtonBox::ActionRole);
        button->setObjectName(QStringLiteral("colourButton"));
        const auto showColour = [button, &colour] {
            QPixmap swatch(16, 16);
            swatch.fill(sheet::colourFromNumber(colour));
            button->setIcon(QIcon(swatch));
        };
        showColour();
        QObject::connect(button, &QPushButton::clicked, &dialog, [this, &dialog, &colour, showColour] {
            if (const std::optional<int> chosen = chooseColour(colour, 0)) {
                colour = *chosen;
                showColour();
            }
            // The font dialog takes the keys again, also where no window manager hands them back.
            dialog.activateWindow();
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont font = dialog.selectedFont();
    const QString chosenFamily = familyChosen || initial.font.name.isEmpty() ? font.family() : initial.font.name;
    return FontChoice{{chosenFamily, font.pointSizeF(), font.bold(), font.italic(), font.underline(), font.strikeOut()},
        colour};
}
