/*
 * Builds the whole O text in memory: version, level name, four resource tables each with a count
 * and numbered entries, the object count, then each object's CLASS line and optional SEQ block.
 * The output functions send that one string to a stream or a file.
 */
#include "levellib/OFormat.h"

#include "gamedata/SafeFile.h"
#include "gamedata/TextNumbers.h"
#include "levellib/ObjectList.h"

#include <cstdint>
#include <string>

namespace zotel {

namespace {

// Every line ends with CR LF.
constexpr std::string_view kEol = "\r\n";

class OWriter {
public:
    OWriter(const ObjectList& list, std::string& out) : list_(list), out_(out) {}

    void write()
    {
        line("O 1.1");
        line("");
        text("LEVELNAME ").text(list_.name()).line("");
        line("");
        table("PODS ", "    POD: ", list_.pods);
        table("SPRS ", "    SPR: ", list_.sprites);
        table("FMES ", "    FME: ", list_.frames);
        table("SOUNDS ", "    SOUND: ", list_.sounds);
        text("OBJECTS ").integer(static_cast<std::int64_t>(list_.objectCount())).line("");
        line("");
        for (const auto& object : list_.objects())
            objectLines(*object);
    }

private:
    OWriter& text(std::string_view s)
    {
        out_.append(s);
        return *this;
    }
    OWriter& integer(std::int64_t value)
    {
        appendInt(out_, value);
        return *this;
    }
    OWriter& fixed(float value)
    {
        appendFixed(out_, value, 2);
        return *this;
    }
    OWriter& line(std::string_view s)
    {
        out_.append(s);
        out_.append(kEol);
        return *this;
    }

    // Writes a count line, one entry per resource tagged with its index (the second pod named X.BM
    // writes "    POD: X.BM\t\t# 1"), then a blank line.
    void table(std::string_view countLabel, std::string_view entryLabel, const ResourceTable& resources)
    {
        text(countLabel).integer(static_cast<std::int64_t>(resources.size())).line("");
        for (std::size_t i = 0; i < resources.size(); ++i)
            text(entryLabel).text(resources.entries()[i]->name()).text("\t\t# ").integer(static_cast<std::int64_t>(i)).line("");
        line("");
    }

    void objectLines(const LevelObject& object)
    {
        text("\tCLASS: ");
        // A class value outside the six is written as SAFE, which is how it
        // reads back, so the line keeps its fields in their places.
        ObjectClass objectClass = objectClassName(object.objectClass).empty() ? ObjectClass::Safe : object.objectClass;
        text(objectClassName(objectClass)).text("\tDATA: ");
        // DATA is the index of the object's data in its class's table; a class without a table
        // writes 0.
        if (const ResourceTable* resources = list_.tableFor(objectClass))
            integer(resources->indexOf(object.data));
        else
            integer(0);
        text("  X: ").fixed(object.x).text(" Y: ").fixed(object.y).text(" Z: ").fixed(object.z);
        text("  PCH: ").fixed(object.pitch).text(" YAW: ").fixed(object.yaw).text(" ROL: ").fixed(object.roll);
        text("  DIFF: ").integer(object.difficulty);
        // After every known field, so that they keep their places for a
        // reader that counts fields.
        if (!object.unknownFields.empty())
            text("  ").text(object.unknownFields);
        line("");
        if (object.logic.empty())
            return;
        // The logic block as logicText() gives it, with CR LF line ends.
        line("\t\tSEQ");
        // One line per property: key, colon and tab, then its value as appendFormatted gives it.
        for (const LogicProperty& property : object.logic) {
            text("\t\t\t").text(property.key).text(":\t");
            property.appendFormatted(out_);
            line("");
        }
        line("\t\tSEQEND");
    }

    const ObjectList& list_;
    std::string& out_;
};

} // namespace

std::string objectsText(const ObjectList& list)
{
    std::string out;
    // Reserves 512 bytes plus 256 per object, so that most files need few reallocations; the
    // output is the same without it.
    out.reserve(512 + list.objectCount() * 256);
    OWriter(list, out).write();
    return out;
}

bool writeObjects(const ObjectList& list, std::ostream& out)
{
    std::string text = objectsText(list);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The text is built in full before anything is written; the result is the stream's state after
    // the write.
    return out.good();
}

bool writeObjectsFile(const ObjectList& list, const std::string& path)
{
    return writeFileAtomically(path, objectsText(list));
}

} // namespace zotel
