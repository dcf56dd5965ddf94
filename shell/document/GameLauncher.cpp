#include "shell/document/GameLauncher.h"

#include "shell/document/LevelList.h"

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
    char quote = 0;
    for (char c : text) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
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
        for (const auto& placeholder : placeholders) {
            if (placeholder.name == name)
                match = &placeholder;
        }
        if (match == nullptr) {
            unknown = std::string(word, open, close - open + 1);
            return false;
        }
        result += match->value;
        pos = close + 1;
    }
    word = std::move(result);
    return true;
}

bool safeFolderText(std::string_view folder)
{
    for (char c : folder) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || byte < 32 || byte == 127)
            return false;
    }
    return true;
}

std::string withoutTrailingSeparator(std::string folder)
{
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

} // namespace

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
    command.environment.emplace_back("BLASTER", std::string(kBlasterValue));
    const std::vector<Placeholder> placeholders = {
        {"GameFolder", withoutTrailingSeparator(settings.gameFolder)},
        {"GameCommand", command.gameCommand},
        {"Level", level},
        {"Title", command.title},
        {"Blaster", std::string(kBlasterValue)},
    };
    for (std::string& word : *words) {
        std::string unknown;
        if (!substitute(word, placeholders, unknown))
            return failure("The launcher command has an unknown placeholder " + unknown + ".");
    }
    if (words->front().empty())
        return failure("The launcher command names no program.");
    command.program = std::move(words->front());
    command.arguments.assign(std::make_move_iterator(words->begin() + 1), std::make_move_iterator(words->end()));
    plan.ok = true;
    return plan;
}

} // namespace zotel
