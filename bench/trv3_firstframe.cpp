// The real program's start-up, ending at its first painted frame.
#include "Application.h"
#include "FirstFrame.h"
#include "MainUnit.h"
#include "ProgramEntry.h"

int main(int argc, char* argv[])
{
    return runGuarded(argc, argv, [](Application& app) {
        app.setTitle(QStringLiteral("TRV3"));
        app.setHelpFile(QStringLiteral("TRV3.HLP"));
        auto* form = app.createForm<TMainForm>();
        new FirstFrame(form->clientArea());
        app.run();
    });
}
