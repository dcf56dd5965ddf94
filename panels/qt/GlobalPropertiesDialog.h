#pragma once
// CGlobalProperties: the level's title in JEDI.LVL, its palette and colour
// map (loaded at once from a chosen file), its music and its parallax.
// OK stores title, music and parallax as one edit of the level window; a
// title JEDI.LVL cannot hold or a parallax that is not a number keeps the
// dialog open with a message. A palette or colour map that cannot be read
// leaves the old one in place.

#include <QDialog>

#include <functional>

class QLineEdit;

namespace zotel {

class EditorHost;
class LevelDocument;

class GlobalPropertiesDialog : public QDialog {
    Q_OBJECT

public:
    // Asks for a file to open: the dialog's caption-less filter text (as
    // "Dark Forces PAL Files (*.pal)") and the default extension; an empty
    // answer is a cancelled file dialog.
    using FilePicker = std::function<QString(const QString& filter, const QString& extension)>;

    GlobalPropertiesDialog(LevelDocument& document, EditorHost& host, QWidget* parent = nullptr);

    // Replaces the open-file dialog (tests).
    void setFilePicker(FilePicker picker) { pick_ = std::move(picker); }
    // Called after a palette was loaded: the level's device textures are
    // released already; the owner drops what else it built from the old
    // colours.
    std::function<void()> paletteChanged;

    QLineEdit* titleField() const { return title_; }
    QLineEdit* musicField() const { return music_; }
    QLineEdit* parallaxXField() const { return parallaxX_; }
    QLineEdit* parallaxYField() const { return parallaxY_; }

    void loadPalette();
    void loadColorMap();
    void browseMusic();

    void accept() override;

private:
    void warn(const QString& text);

    LevelDocument& document_;
    EditorHost& host_;
    FilePicker pick_;
    QLineEdit* title_;
    QLineEdit* music_;
    QLineEdit* parallaxX_;
    QLineEdit* parallaxY_;
};

using CGlobalProperties = GlobalPropertiesDialog;

} // namespace zotel
