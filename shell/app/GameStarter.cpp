/*
 * Starts a LaunchCommand as a detached process, passing the arguments as a list so that no shell
 * interprets them, and builds a readable message when the start fails. The program and the working
 * folder are converted with the file-name encoding, and the arguments and environment with the
 * local 8-bit encoding. On failure the message gives the process error, an install hint when the
 * program is dosbox and cannot be found, and the zotel.ini setting that chooses the launcher.
 */
#include "shell/app/GameStarter.h"

#include "shell/document/GameLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace zotel {

namespace {

bool isDosbox(const std::string& program)
{
    // Only the file name is compared, lowercased, so a program path ending in DOSBox or dosbox.exe
    // counts.
    const std::string name = QFileInfo(QFile::decodeName(program.c_str())).fileName().toLower().toStdString();
    return name == "dosbox" || name == "dosbox.exe";
}

// Whether the program can be found: on the search path for a bare name.
bool isInstalled(const std::string& program)
{
    const QString name = QFile::decodeName(program.c_str());
    // A name containing a slash is a path and is checked directly; a bare name is looked up on the
    // search path.
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isExecutable();
    return !QStandardPaths::findExecutable(name).isEmpty();
}

} // namespace

bool ProcessGameStarter::start(const LaunchCommand& command, std::string& error)
{
    QProcess process;
    process.setProgram(QFile::decodeName(command.program.c_str()));
    QStringList arguments;
    for (const std::string& argument : command.arguments)
        arguments << QString::fromLocal8Bit(argument.c_str());
    process.setArguments(arguments);
    process.setWorkingDirectory(QFile::decodeName(command.workingFolder.c_str()));
    // Starts from the editor's full environment, so the command's variables are added to it or
    // override single entries instead of replacing it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : command.environment)
        environment.insert(QString::fromLocal8Bit(name.c_str()), QString::fromLocal8Bit(value.c_str()));
    process.setProcessEnvironment(environment);
    if (process.startDetached())
        return true;
    error = "Could not start " + command.program;
    const std::string reason = process.errorString().toStdString();
    // An empty or generic error string adds nothing, so it is left out.
    if (!reason.empty() && reason != "Unknown error")
        error += ": " + reason;
    error += ".";
    if (isDosbox(command.program) && !isInstalled(command.program)) {
        error += " DOSBox, which runs the game, is not installed: install the package ";
        error += kDosboxPackage;
        error += " (sudo apt-get install ";
        error += kDosboxPackage;
        error += ").";
    }
    error += " Gob & Test starts the game through the launcher in zotel.ini, [";
    error += kLauncherSection;
    error += "] ";
    error += kLauncherKey;
    error += "; another launcher can be chosen there.";
    return false;
}

} // namespace zotel
