// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The program's own start-up, step for step as in app/main.cpp, ending once the main window has
// painted its first prediction: the pictures that the prediction put in the frames.
#include "Application.h"
#include "FirstFrame.h"
#include "MainUnit.h"
#include "Picture.h"
#include "ProgramEntry.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    return runGuarded(argc, argv, [](Application& app) {
        app.setTitle(QStringLiteral("TRV3"));
        app.setHelpFile(QStringLiteral("TRV3.HLP"));
        auto* form = app.createForm<TMainForm>();
        // The pictures that the prediction has put on show, whichever widgets they are.
        QList<QWidget*> prediction;
        for (Picture* picture : form->clientArea()->findChildren<Picture*>())
            if (!picture->isHidden() && !picture->pixmap().isNull()) prediction.append(picture);
        if (prediction.isEmpty()) {
            std::fputs("trv3_firstframe: no prediction to wait for\n", stderr);
            std::exit(1);
        }
        new FirstFrame(prediction, form);
        app.run();
    });
}
