#pragma once
// A level in a stand-in window for the panel tests: eight square sectors
// with sector 7 current, the objects of a new level and a camera. Its host
// records the edits and refreshes the panels as a level window does.

#include "levellib/ObjectList.h"
#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"
#include "panels/qt/PropertyPanels.h"

#include <QObject>

#include <memory>

namespace zotel::test {

class PanelHost : public RecordingHost {
public:
    PropertyPanels* panels = nullptr;
    void refreshPanels(unsigned bits) override
    {
        RecordingHost::refreshPanels(bits);
        if (panels != nullptr)
            panels->refresh(bits);
    }
};

struct PanelWindow {
    std::unique_ptr<QObject> window = std::make_unique<QObject>();
    Level level;
    ObjectList objects;
    PanelHost host;

    explicit PanelWindow(PropertyPanels* panels = nullptr)
    {
        for (int i = 0; i < 8; ++i)
            testlevels::square(level, static_cast<float>(i) * 32.0f, 0.0f);
        level.currentSector = 7;
        objects.level = &level;
        level.objects = &objects;
        objects.newLevelObjects();
        level.addCamera();
        host.panels = panels;
    }
    ~PanelWindow() { level.objects = nullptr; }

    PanelTarget target() { return PanelTarget{window.get(), &level, &host}; }
    Sector& sector(int index) { return *level.sectorAtIndex(index); }
};

} // namespace zotel::test
