// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "help/ManualWindow.h"

#include "desktop/ScreenCentre.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Black on white and light grey whatever the desktop's theme: the manual shows the bracket
// colours, which read as meant only on this ground.
QPalette fixedPalette()
{
    QPalette p;
    const QColor face(0xF0, 0xF0, 0xF0);
    for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, face},
             {QPalette::WindowText, Qt::black},
             {QPalette::Base, Qt::white},
             {QPalette::AlternateBase, face},
             {QPalette::Text, Qt::black},
             {QPalette::Button, face},
             {QPalette::ButtonText, Qt::black},
             {QPalette::BrightText, Qt::white},
             {QPalette::Light, Qt::white},
             {QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3)},
             {QPalette::Mid, QColor(0xA0, 0xA0, 0xA0)},
             {QPalette::Dark, QColor(0x69, 0x69, 0x69)},
             {QPalette::Shadow, QColor(0x40, 0x40, 0x40)},
             {QPalette::Highlight, QColor(0x00, 0x78, 0xD7)},
             {QPalette::HighlightedText, Qt::white},
             {QPalette::Link, QColor(0x00, 0x00, 0xEE)},
             {QPalette::LinkVisited, QColor(0x55, 0x1A, 0x8B)},
             {QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1)},
             {QPalette::ToolTipText, Qt::black},
             {QPalette::PlaceholderText, QColor(0x6D, 0x6D, 0x6D)},
         })
        p.setColor(role, colour);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6D, 0x6D, 0x6D));
    return p;
}

}  // namespace

QString ManualWindow::manualText()
{
    // Built into the program (help/manual.html), so it opens wherever the program runs.
    QFile file(QStringLiteral(":/trv3/help/manual.html"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

ManualWindow::ManualWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), notice_(new QLabel(this)), browser_(new QTextBrowser(this)),
      close_(new QPushButton(QStringLiteral("閉じる(&C)"), this))
{
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("TRV3 ヘルプ"));
    // Help never keeps the program alive once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setPalette(fixedPalette());
    setAutoFillBackground(true);

    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    browser_->setObjectName(QStringLiteral("manual"));
    browser_->setOpenLinks(false);
    browser_->setAccessibleName(QStringLiteral("TRV3 の使い方"));
    QFont text = browser_->font();
    text.setPixelSize(13);
    browser_->setFont(text);
    browser_->setHtml(manualText());

    close_->setObjectName(QStringLiteral("close"));
    close_->setAutoDefault(true);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
    setTabOrder(browser_, close_);
    resize(520, 560);
}

void ManualWindow::setMissingFile(const QString& helpFile, Missing why)
{
    const QString name = QFileInfo(helpFile).fileName();
    const QString where = QFileInfo(helpFile).absolutePath();
    notice_->setText(why == Missing::NotFound
                         ? QStringLiteral("ヘルプファイル %1 が見つからないため（%2）、"
                                          "内蔵のマニュアルを表示しています。")
                               .arg(name, where)
                         : QStringLiteral("ヘルプファイル %1 を開けなかったため（%2）、"
                                          "内蔵のマニュアルを表示しています。")
                               .arg(name, where));
}

void ManualWindow::present()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    browser_->setFocus(Qt::ActiveWindowFocusReason);
}

void ManualWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred once, where the person first sees it; later showings keep where it was moved.
    if (!placed_) {
        placed_ = true;
        // A resizable window of its own, so no frame is asked of the manager: the frame Qt knows
        // now, if any, is the one to centre.
        if (const QScreen* on = screen()) {
            const QMargins frame = frameMargins(*this);
            // A top-level window is moved by its frame's corner.
            move(centredClientPosition(size(), frame, on->geometry(), on->availableGeometry()) -
                 QPoint(frame.left(), frame.top()));
        }
    }
}
