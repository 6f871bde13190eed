#pragma once

class CommandLine;
class QCoreApplication;

// The composition root: makes the services in order, hands them to the
// window, the reminders and QML's registry, and runs the app. Nothing below
// app/ reaches up here; everything it makes is handed down.
namespace CompositionRoot {

// Names the application and sets the Arabic locale; one with a window also
// gets its display name, right-to-left layout and icon.
void describeApplication(bool window);

// Claims the data folder (a second start hands its request to the first and
// leaves), then builds everything and runs the event loop until quit.
[[nodiscard]] int run(QCoreApplication *app, const CommandLine &commandLine);

} // namespace CompositionRoot
