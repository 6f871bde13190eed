#include "app/command_line.h"
#include "app/commands.h"
#include "app/composition_root.h"
#include "app/startup_trace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

int main(int argc, char *argv[])
{
    StartupTrace::mark("main");
    CommandLine commandLine;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    commandLine.parse(arguments);

    const bool window = !commandLine.windowless();
    const std::unique_ptr<QCoreApplication> app = window
        ? std::make_unique<QApplication>(argc, argv) // the tray's menu is a widget
        : std::make_unique<QCoreApplication>(argc, argv);
    CompositionRoot::describeApplication(window);

    if (const std::optional<int> status = Commands::run(commandLine))
        return *status;
    return CompositionRoot::run(app.get(), commandLine);
}
