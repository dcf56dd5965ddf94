#include "shell/app/GameStarter.h"

#include "shell/document/GameLauncher.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace zotel {

bool ProcessGameStarter::start(const LaunchCommand& command, std::string& error)
{
    QProcess process;
    process.setProgram(QFile::decodeName(command.program.c_str()));
    QStringList arguments;
    for (const std::string& argument : command.arguments)
        arguments << QString::fromLocal8Bit(argument.c_str());
    process.setArguments(arguments);
    process.setWorkingDirectory(QFile::decodeName(command.workingFolder.c_str()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : command.environment)
        environment.insert(QString::fromLocal8Bit(name.c_str()), QString::fromLocal8Bit(value.c_str()));
    process.setProcessEnvironment(environment);
    if (process.startDetached())
        return true;
    error = "Could not start " + command.program;
    const std::string reason = process.errorString().toStdString();
    if (!reason.empty() && reason != "Unknown error")
        error += ": " + reason;
    error += ". Gob & Test starts the game through the launcher in zotel.ini, [";
    error += kLauncherSection;
    error += "] ";
    error += kLauncherKey;
    error += "; change it there.";
    return false;
}

} // namespace zotel
