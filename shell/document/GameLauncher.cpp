/*
 * Turns a launcher template into a program, an argument list and the settings the game needs.
 * buildLaunchCommand first checks the game folder and the level name. It then splits the template
 * into words with splitTemplate and fills each word's placeholders with substitute. The first word
 * becomes the program. When the template names {DosboxConfig}, it also fills in the configuration
 * path and the text from dosboxConfigText, which converts the BLASTER fields into DOSBox settings.
 */
#include "shell/document/GameLauncher.h"

#include "shell/document/LevelList.h"

#include <algorithm>
#include <optional>

namespace zotel {

namespace {

constexpr std::string_view kTitlePrefix = "Dark Forces - ";

struct Placeholder {
    std::string_view name;
    std::string value;
};

// Splits the template into words; none for an unmatched quote.
std::optional<std::vector<std::string>> splitTemplate(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    // A nonzero quote means we are inside a quoted span and holds the quote character that closes
    // it.
    char quote = 0;
    for (char c : text) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            // Opening a quote starts a word, so '' gives an empty argument, and a'b c'd gives the
            // single word "ab cd".
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote != 0)
        return std::nullopt;
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

// Replaces the placeholders of one word; false, with `unknown` set, for a
// brace pair that names none of them.
bool substitute(std::string& word, const std::vector<Placeholder>& placeholders, std::string& unknown)
{
    std::string result;
    std::size_t pos = 0;
    while (pos < word.size()) {
        // A '{' with no '}' after it is copied literally together with the rest of the word.
        std::size_t open = word.find('{', pos);
        if (open == std::string::npos) {
            result.append(word, pos);
            break;
        }
        std::size_t close = word.find('}', open);
        if (close == std::string::npos) {
            result.append(word, pos);
            break;
        }
        result.append(word, pos, open - pos);
        std::string_view name = std::string_view(word).substr(open + 1, close - open - 1);
        const Placeholder* match = nullptr;
        // Names match exactly and with case, so "{level}" counts as unknown.
        for (const auto& placeholder : placeholders) {
            if (placeholder.name == name)
                match = &placeholder;
        }
        if (match == nullptr) {
            unknown = std::string(word, open, close - open + 1);
            return false;
        }
        result += match->value;
        // Scanning resumes after the brace, so braces inside a replaced value are never
        // substituted again: "{Level}.LEV" with SECBASE gives "SECBASE.LEV".
        pos = close + 1;
    }
    word = std::move(result);
    return true;
}

bool safeFolderText(std::string_view folder)
{
    for (char c : folder) {
        auto byte = static_cast<unsigned char>(c);
        // Rejects the double quote, bytes below 32 and 127, while bytes of 128 and above pass.
        if (c == '"' || byte < 32 || byte == 127)
            return false;
    }
    return true;
}

std::string withoutTrailingSeparator(std::string folder)
{
    // Turns "/games/dark/" into "/games/dark", and a lone "/" is kept.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

LaunchPlan failure(std::string reason)
{
    LaunchPlan plan;
    plan.error = std::move(reason);
    return plan;
}

// The value after a BLASTER letter ("I5" -> "5"), or none.
std::string_view blasterField(std::string_view blaster, char letter)
{
    std::size_t pos = 0;
    while (pos < blaster.size()) {
        // When no space follows, find returns npos, and min turns that into the end of the text.
        const std::size_t end = std::min(blaster.find(' ', pos), blaster.size());
        // Matches the letter in either case; adding 'a' - 'A' turns the upper-case letter into its
        // lower-case form. A field that is only the letter gives an empty value.
        if (end > pos && (blaster[pos] == letter || blaster[pos] == letter + ('a' - 'A')))
            return blaster.substr(pos + 1, end - pos - 1);
        // Skipping empty fields (end == pos) lets runs of spaces pass.
        pos = end + 1;
    }
    return {};
}

// DOSBox's name of the card a BLASTER type number stands for.
std::string_view dosboxCardType(std::string_view type)
{
    if (type == "1")
        return "sb1";
    if (type == "2")
        return "sbpro1";
    if (type == "3")
        return "sb2";
    if (type == "4")
        return "sbpro2";
    // A missing or unlisted type, "6" for example, gives sb16.
    return "sb16";
}

} // namespace

std::string dosboxConfigText(std::string_view blaster, bool fullScreen)
{
    // For kBlasterValue this yields sbtype=sb2, sbbase=220, irq=5 and dma=1. It adds no hdma line
    // because there is no H field, and adds the MIDI section because P is present.
    std::string text = "# Written by Zotel before each Gob & Test; changes here are lost.\n";
    text += "[sdl]\n";
    text += fullScreen ? "fullscreen=true\n" : "fullscreen=false\n";
    text += "\n[sblaster]\n";
    text += "sbtype=" + std::string(dosboxCardType(blasterField(blaster, 'T'))) + "\n";
    if (std::string_view port = blasterField(blaster, 'A'); !port.empty())
        text += "sbbase=" + std::string(port) + "\n";
    if (std::string_view irq = blasterField(blaster, 'I'); !irq.empty())
        text += "irq=" + std::string(irq) + "\n";
    if (std::string_view dma = blasterField(blaster, 'D'); !dma.empty())
        text += "dma=" + std::string(dma) + "\n";
    if (std::string_view high = blasterField(blaster, 'H'); !high.empty())
        text += "hdma=" + std::string(high) + "\n";
    // DOSBox's MPU-401 sits at port 330, where the P field puts it.
    if (!blasterField(blaster, 'P').empty())
        text += "\n[midi]\nmpu401=intelligent\n";
    return text;
}

std::string gameCommandLine(std::string_view levelName)
{
    return "DARK.EXE -shots -uLEVEL.GOB -l" + std::string(levelName);
}

LaunchPlan buildLaunchCommand(const LaunchSettings& settings, std::string_view levelName)
{
    std::string level(levelName);
    if (settings.gameFolder.empty())
        return failure("The Dark Forces folder is not set.");
    if (!isValidLevelFileName(level))
        return failure("The game cannot be started on the level \"" + level +
                       "\": a level name has 1 to 8 letters, digits, '_' or '-'.");
    if (!safeFolderText(settings.gameFolder))
        return failure("The Dark Forces folder \"" + settings.gameFolder +
                       "\" holds a double quote or a control character and cannot be passed to the launcher.");

    std::string_view text = settings.launcher;
    // A template of blanks only counts as unset.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        text = kDefaultLauncher;
    auto words = splitTemplate(text);
    if (!words)
        return failure("The launcher command has a quote without its closing quote.");
    if (words->empty())
        return failure("The launcher command is empty.");

    LaunchPlan plan;
    LaunchCommand& command = plan.command;
    command.title = std::string(kTitlePrefix) + level;
    command.gameCommand = gameCommandLine(level);
    command.workingFolder = settings.gameFolder;
    // BLASTER is also set in the environment, apart from any {Blaster} in the template.
    command.environment.emplace_back("BLASTER", std::string(kBlasterValue));
    std::vector<Placeholder> placeholders = {
        {"GameFolder", withoutTrailingSeparator(settings.gameFolder)},
        {"GameCommand", command.gameCommand},
        {"Level", level},
        {"Title", command.title},
        {"Blaster", std::string(kBlasterValue)},
        {"DosboxConfig", ""},
    };
    // The configuration folder is required, and the file is planned, only when some word literally
    // contains "{DosboxConfig}".
    const bool namesConfig = std::any_of(words->begin(), words->end(), [](const std::string& word) {
        return word.find("{DosboxConfig}") != std::string::npos;
    });
    if (namesConfig) {
        if (settings.configFolder.empty())
            return failure("There is no folder for the DOSBox configuration of the launcher.");
        if (!safeFolderText(settings.configFolder))
            return failure("The folder \"" + settings.configFolder +
                           "\" holds a double quote or a control character and cannot be passed to the launcher.");
        command.configPath = withoutTrailingSeparator(settings.configFolder) + "/" + std::string(kDosboxConfigName);
        command.configText = dosboxConfigText(kBlasterValue, settings.fullScreen);
        placeholders.back().value = command.configPath;
    }
    for (std::string& word : *words) {
        std::string unknown;
        // The first unknown placeholder stops the build, and its braces are quoted in the message.
        if (!substitute(word, placeholders, unknown))
            return failure("The launcher command has an unknown placeholder " + unknown + ".");
    }
    // An empty first word, from a leading '' for example, leaves no program to run.
    if (words->front().empty())
        return failure("The launcher command names no program.");
    command.program = std::move(words->front());
    command.arguments.assign(std::make_move_iterator(words->begin() + 1), std::make_move_iterator(words->end()));
    plan.ok = true;
    return plan;
}

} // namespace zotel
