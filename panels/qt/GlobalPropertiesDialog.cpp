/*
 * Edits the level's global properties held by LevelDocument. The constructor fills four fields
 * from globalPropertiesOf. The palette and colour map buttons read a picked file and write it into
 * the document at once, outside the host's edit and whatever OK or Cancel later does; Browse only
 * changes the music field's text. accept() checks the four texts with globalPropertiesProblem and
 * stores them as one host edit. File choice and message boxes go through pick_ and runDialog, so
 * both can be replaced.
 */
#include "panels/qt/GlobalPropertiesDialog.h"

#include "gamedata/ColorMap.h"
#include "gamedata/Palette.h"
#include "mapeditor/EditorHost.h"
#include "panels/GlobalPropertiesInput.h"
#include "panels/qt/DialogRunner.h"
#include "panels/qt/ValidatingLineEdit.h"
#include "shell/document/LevelDocument.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zotel {

namespace {

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// QString::toLatin1 replaces characters that Latin-1 lacks, so such characters do not reach the
// document as typed.
std::string bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Returns the first chosen file, or an empty string when the dialog is cancelled or nothing is
// selected, which every caller treats as no choice.
QString pickWithDialog(QWidget* parent, const QString& filter, const QString& extension)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(extension);
    dialog.setNameFilters({filter, QStringLiteral("All Files (*)")});
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

GlobalPropertiesDialog::GlobalPropertiesDialog(LevelDocument& document, EditorHost& host, QWidget* parent)
    : QDialog(parent), document_(document), host_(host), title_(new QLineEdit(this)), music_(new QLineEdit(this)),
      parallaxX_(new ValidatingLineEdit(FieldKind::Float, this)),
      parallaxY_(new ValidatingLineEdit(FieldKind::Float, this))
{
    setObjectName(QStringLiteral("CGlobalProperties"));
    setWindowTitle(QStringLiteral("Global Properties"));
    setModal(true);
    title_->setObjectName(QStringLiteral("levelName"));
    music_->setObjectName(QStringLiteral("music"));
    parallaxX_->setObjectName(QStringLiteral("parallaxX"));
    parallaxY_->setObjectName(QStringLiteral("parallaxY"));
    // The default picker opens a real file dialog; setFilePicker replaces it.
    pick_ = [this](const QString& filter, const QString& extension) {
        return pickWithDialog(this, filter, extension);
    };

    // The four fields open with the document's current values, the parallax already given as text.
    const GlobalPropertiesInput input = globalPropertiesOf(document);
    title_->setText(latin1(input.title));
    music_->setText(latin1(input.music));
    parallaxX_->setText(latin1(input.parallaxX));
    parallaxY_->setText(latin1(input.parallaxY));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Level Name:"), title_);

    auto* palette = new QGroupBox(QStringLiteral("Palette"), this);
    auto* paletteRow = new QHBoxLayout(palette);
    auto* loadPal = new QPushButton(QStringLiteral("Load PAL"), palette);
    auto* loadCmp = new QPushButton(QStringLiteral("Load CMP"), palette);
    paletteRow->addWidget(loadPal);
    paletteRow->addWidget(loadCmp);
    connect(loadPal, &QPushButton::clicked, this, &GlobalPropertiesDialog::loadPalette);
    connect(loadCmp, &QPushButton::clicked, this, &GlobalPropertiesDialog::loadColorMap);

    auto* musicRow = new QHBoxLayout;
    musicRow->addWidget(music_);
    auto* browse = new QPushButton(QStringLiteral("Browse"), this);
    musicRow->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &GlobalPropertiesDialog::browseMusic);
    auto* musicLabel = new QLabel(QStringLiteral("Music:"), this);
    musicLabel->setBuddy(music_);
    form->addRow(palette);
    form->addRow(musicLabel, musicRow);

    auto* parallax = new QGroupBox(QStringLiteral("Parallax:"), this);
    auto* parallaxForm = new QFormLayout(parallax);
    parallaxForm->addRow(QStringLiteral("X:"), parallaxX_);
    parallaxForm->addRow(QStringLiteral("Y:"), parallaxY_);
    form->addRow(parallax);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &GlobalPropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);
}

void GlobalPropertiesDialog::warn(const QString& text)
{
    // The warning goes through runDialog so a test runner can answer it.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, this);
    runDialog(box);
}

void GlobalPropertiesDialog::loadPalette()
{
    const QString path = pick_(QStringLiteral("Dark Forces PAL Files (*.pal *.PAL)"), QStringLiteral("pal"));
    if (path.isEmpty())
        return;
    std::string problem;
    // encodeName converts the path to the file system's 8-bit encoding; any non-empty problem text
    // counts as failure, and the old palette then stays.
    Palette palette = readPaletteFile(QFile::encodeName(path).toStdString(), &problem);
    if (!problem.empty()) {
        warn(QStringLiteral("The palette %1 could not be read: %2").arg(path, latin1(problem)));
        return;
    }
    // The palette is replaced and the document marked modified directly, outside the host's
    // beginEdit/endEdit.
    document_.palette() = palette;
    // Textures are built again with the new colours.
    for (const auto& entry : document_.level().textures.entries())
        entry->deviceTexture.reset();
    document_.markModified();
    // The owner's callback runs only after the device textures are released.
    if (paletteChanged)
        paletteChanged();
    // Repaints so the map is drawn with the new colours.
    host_.repaintMap();
}

void GlobalPropertiesDialog::loadColorMap()
{
    const QString path = pick_(QStringLiteral("Dark Forces CMP Files (*.cmp *.CMP)"), QStringLiteral("cmp"));
    if (path.isEmpty())
        return;
    std::string problem;
    ColorMap colorMap = readColorMapFile(QFile::encodeName(path).toStdString(), &problem);
    if (!problem.empty()) {
        warn(QStringLiteral("The colour map %1 could not be read: %2").arg(path, latin1(problem)));
        return;
    }
    // Unlike the palette, a new colour map releases no textures and triggers no repaint here.
    document_.replaceColorMap(std::move(colorMap));
    document_.markModified();
}

void GlobalPropertiesDialog::browseMusic()
{
    const QString path = pick_(QStringLiteral("Dark Forces GMD Files (*.gmd *.GMD)"), QStringLiteral("gmd"));
    if (path.isEmpty())
        return;
    // Only the name musicNameOf derives from the path goes into the field; nothing is stored
    // before OK.
    music_->setText(latin1(musicNameOf(bytes(path))));
}

void GlobalPropertiesDialog::accept()
{
    const GlobalPropertiesInput input{bytes(title_->text()), bytes(music_->text()), bytes(parallaxX_->text()),
                                      bytes(parallaxY_->text())};
    // With a problem the dialog stays open and shows the message; nothing is stored.
    if (const std::optional<std::string_view> problem = globalPropertiesProblem(input)) {
        warn(latin1(*problem));
        return;
    }
    host_.beginEdit("Global Properties");
    // endEdit receives what storeGlobalProperties returns, so storing happens inside the one edit.
    host_.endEdit(storeGlobalProperties(document_, input));
    // The dialog closes only after the edit is stored.
    QDialog::accept();
}

} // namespace zotel
