// The demo plug-in: "Demo - Find Sector by Name". It asks for a sector name
// and makes the first sector of that name the current sector of the active
// level. Only the four entry points leave the library.

#include "plugins/api/zotel_plugin.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#define SEEKSEC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kRequiredBuild = 4000;
constexpr char kName[] = "Demo - Find Sector by Name";
constexpr int kOk = 1;
constexpr int kCancel = 2;

const ZotelPluginApi* api = nullptr;
char sectorName[64];

// The "Find Sector by Name" dialog: 1 for OK (the name is then in
// sectorName, at most 63 characters), 2 for Cancel, 0 for the close box.
int askSectorName(QWidget* owner)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Find Sector by Name"));
    dialog.setObjectName(QStringLiteral("FindSectorByName"));
    auto* group = new QGroupBox(QStringLiteral("Sector Name:"), &dialog);
    auto* field = new QLineEdit(group);
    field->setAccessibleName(QStringLiteral("Sector Name"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(field);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        std::memset(sectorName, 0, sizeof sectorName);
        QByteArray typed = field->text().toLatin1();
        std::memcpy(sectorName, typed.constData(), std::min<std::size_t>(static_cast<std::size_t>(typed.size()), sizeof sectorName - 1));
        dialog.done(kOk);
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] { dialog.done(kCancel); });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(group);
    layout->addWidget(buttons);
    field->setFocus();
    return dialog.exec();
}

} // namespace

SEEKSEC_EXPORT void QueryPlugin(int32_t* requiredBuild)
{
    if (requiredBuild != nullptr)
        *requiredBuild = kRequiredBuild;
}

SEEKSEC_EXPORT void InitPlugin(char* name, int32_t* reserved, const ZotelPluginApi* table)
{
    if (name != nullptr)
        std::memcpy(name, kName, sizeof kName);
    if (reserved != nullptr)
        *reserved = 0;
    api = table;
}

SEEKSEC_EXPORT void PluginMain(void*, void* mainWindow)
{
    if (askSectorName(static_cast<QWidget*>(mainWindow)) != kOk || api == nullptr)
        return;
    ZotelLevel level = api->GetActiveLevel();
    api->SetCurrentSector(level, api->GetSectorByName(level, sectorName));
}

SEEKSEC_EXPORT void UnloadPlugin() {}
