#pragma once
// Starts the game for Gob & Test: the launcher command as a program with an
// argument list (never through a shell), in the game folder, with the extra
// environment variables on top of the editor's own. The editor does not
// wait for it.

#include <string>

namespace zotel {

struct LaunchCommand;

class GameStarter {
public:
    virtual ~GameStarter() = default;
    // False, with the reason in `error`, when the program could not be
    // started; the reason names the setting of the launcher.
    virtual bool start(const LaunchCommand& command, std::string& error) = 0;
};

// Starts the command as a detached process.
class ProcessGameStarter : public GameStarter {
public:
    bool start(const LaunchCommand& command, std::string& error) override;
};

} // namespace zotel
