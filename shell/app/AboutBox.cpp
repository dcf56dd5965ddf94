/*
 * Builds and runs the modal About dialog: a 96-pixel banner with the program icon on a dark
 * gradient beside the bold title, the version line and a one-line description, over an OK button.
 */
#include "shell/app/AboutBox.h"

#include "shell/app/CommandTables.h"
#include "shell/app/ToolIcons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace zotel {

namespace {

QString latin1(std::string_view text)
{
    // The length is passed explicitly, so the view needs no terminating null.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QPixmap banner()
{
    QPixmap pixmap(96, 96);
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, 0, 96);
    sky.setColorAt(0, QColor(10, 16, 40));
    sky.setColorAt(1, QColor(60, 40, 30));
    painter.fillRect(pixmap.rect(), sky);
    // Offset 24 centres the 48-pixel icon in the 96-pixel square.
    painter.drawPixmap(24, 24, programIcon().pixmap(48, 48));
    return pixmap;
}

} // namespace

QString versionLine()
{
    // %1 and %2 are joined with nothing between them, so any space before the suffix must come
    // from kReleaseSuffix.
    return QStringLiteral("Version 3.0 Build %1%2").arg(kBuildNumber).arg(latin1(kReleaseSuffix));
}

void showAboutBox(QWidget* owner)
{
    QDialog dialog(owner);
    // Object names let findChild locate the dialog and its version label.
    dialog.setObjectName(QStringLiteral("aboutBox"));
    dialog.setWindowTitle(QStringLiteral("About ") + latin1(kApplicationTitle));
    auto* picture = new QLabel(&dialog);
    picture->setPixmap(banner());
    auto* name = new QLabel(latin1(kApplicationTitle), &dialog);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* version = new QLabel(versionLine(), &dialog);
    version->setObjectName(QStringLiteral("versionLine"));
    auto* purpose = new QLabel(QStringLiteral("Level editor for Dark Forces"), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    // Widgets are parented to the dialog and the layouts end up owned by its top layout, so all
    // are freed when the stack dialog goes out of scope after exec() returns.
    auto* words = new QVBoxLayout;
    words->addWidget(name);
    words->addWidget(version);
    words->addWidget(purpose);
    words->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(words);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace zotel
