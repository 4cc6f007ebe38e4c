// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "about/About.h"

#include "about/AboutAccessible.h"
#include "application/Application.h"
#include "desktop/DesktopWindow.h"
#include "version/Version.h"
#include "widgets/Artwork.h"
#include "widgets/StaticPicture.h"
#include "widgets/WindowPalette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TAboutForm* AboutForm = nullptr;

namespace {

QFont face(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    AboutAccessible::install();
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowIcon(Artwork::programIcon());
    // A fixed dialog frame without caption buttons or system menu, above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    // The frame the window manager is asked for, and the window's place: centred on the screen.
    new DesktopWindow(*this, DesktopWindow::Frame::Dialog);
    setFixedSize(kClientSize);
    setPalette(WindowPalette::white());
    setAutoFillBackground(true);
    setFont(face(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    // Bottom to top in drawing order.
    Label2 = new QLabel(QStringLiteral("(C) 2026 TRV3 開発チーム"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(face(QStringLiteral("MS UI Gothic"), 13));
    Label2->setGeometry(26, 74, 192, 13);

    lbl_Version = new QLabel(this);
    lbl_Version->setObjectName(QStringLiteral("lbl_Version"));
    lbl_Version->move(78, 96);

    Image1 = new StaticPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(34, 6, 173, 45);
    Image1->setPixmap(Artwork::logo());

    Label1 = new QLabel(QStringLiteral("Sharewea Version"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(face(QStringLiteral("Century"), 13));
    Label1->setGeometry(60, 48, 107, 16);
    Label1->setAutoFillBackground(true);  // white over the logo's lowest rows

    btn_OK = new QPushButton(QStringLiteral("O&K"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setFont(face(QStringLiteral("MS UI Gothic"), 13));
    btn_OK->setGeometry(72, 120, 101, 21);
    btn_OK->setAutoDefault(false);
    btn_OK->setDefault(false);
    connect(btn_OK, &QPushButton::clicked, this,
            [this] { guarded([this] { btn_OKClick(btn_OK); }); });

    for (QLabel* label : {Label2, lbl_Version, Label1}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMargin(0);
        label->setFocusPolicy(Qt::NoFocus);
        // The lines label the window itself: assistive technology reads them as its description
        // when it opens rather than as loose text.
        label->setBuddy(this);
    }
    btn_OK->setFocus(Qt::OtherFocusReason);

    FormCreate(this);
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::FormCreate(QObject*)
{
    const QString version =
        QString::asprintf("%d.%02d.%02d", Version::kMajor, Version::kMinor, Version::kPatch);
    lbl_Version->setText(QStringLiteral("Version ") + version);
    lbl_Version->adjustSize();  // the label's width follows its text, its left edge stays
}

void TAboutForm::btn_OKClick(QObject*)
{
    close();
}

// OK is neither the default nor the cancel button, so Escape does not close the window. Return
// presses the focused button as Space does, and so does a button's accelerator letter alone, since
// no control here takes typed characters.
void TAboutForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QAbstractButton* pressed = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        pressed = qobject_cast<QAbstractButton*>(focusWidget());
    else if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier)
        pressed = buttonWithAccelerator(key);
    if (pressed && pressed->isEnabled()) {
        event->accept();
        pressed->click();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();  // no default button: Return on anything else does nothing
        return;
    }
    QDialog::keyPressEvent(event);
}

QAbstractButton* TAboutForm::buttonWithAccelerator(int key) const
{
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        const QKeySequence accelerator = QKeySequence::mnemonic(button->text());
        if (!accelerator.isEmpty() && accelerator[0].key() == key && button->isVisible())
            return button;
    }
    return nullptr;
}
