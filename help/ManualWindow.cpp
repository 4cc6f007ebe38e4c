// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "ManualWindow.h"

#include "ScreenCentre.h"

#include <QCoreApplication>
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
    // The bracket colours, as the number pictures draw them.
    struct Bracket {
        const char16_t* name;
        const char* background;
        const char* numeral;
        const char16_t* colour;
    };
    const Bracket brackets[] = {
        {u"１", "#ffffff", "#000000", u"白"}, {u"２", "#000000", "#ffffff", u"黒"},
        {u"３", "#ff0000", "#ffffff", u"赤"}, {u"４", "#0000ff", "#ffffff", u"青"},
        {u"５", "#ffff00", "#000000", u"黄"}, {u"６", "#00ff00", "#000000", u"緑"},
        {u"７", "#ff9900", "#000000", u"橙"}, {u"８", "#ffccff", "#000000", u"桃"},
    };
    QString colours;
    for (const Bracket& b : brackets)
        colours += QStringLiteral("<td align=\"center\" style=\"background-color:%1; color:%2; "
                                  "font-weight:bold; padding:4px 8px;\">%3</td>")
                       .arg(QLatin1String(b.background), QLatin1String(b.numeral),
                            QString::fromUtf16(b.name));
    QString names;
    for (const Bracket& b : brackets)
        names += QStringLiteral("<td align=\"center\">%1</td>").arg(QString::fromUtf16(b.colour));

    return QStringLiteral(
               u"<h2>TRV3 の使い方</h2>"
               u"<p>TRV3 は枠連の予想を助ける小さな道具です。枠制・買目・軸枠の三つを選ぶと、"
               u"軸枠と組み合わせる相手枠をすぐに答えます。答えは決まった盤から出るもので、"
               u"乱数も学習も使いません。同じ選択には、いつも同じ相手枠が出ます。</p>"

               u"<h3>三つの選択</h3>"
               u"<ul>"
               u"<li><b>枠制選択</b>：「８枠」（８枠制）か「６枠」（６枠制）。"
               u"枠制を変えると、軸枠は１枠に戻ります。</li>"
               u"<li><b>買目選択</b>：「本命」か「穴目」。買目を変えても軸枠はそのままです。</li>"
               u"<li><b>軸枠選択</b>：「１枠」から「８枠」まで（６枠制では「６枠」まで）。</li>"
               u"</ul>"
               u"<p>起動したときは、８枠制・本命・１枠です。選択は保存されません。</p>"

               u"<h3>言葉</h3>"
               u"<ul>"
               u"<li><b>本命</b>：人気に沿った組み合わせの買い方。盤を本命の歩数で進んで"
               u"相手枠を選びます。</li>"
               u"<li><b>穴目</b>：人気薄をねらう買い方。盤を穴目の歩数で進んで"
               u"相手枠を選びます。</li>"
               u"<li><b>軸</b>（軸枠）：買い目のすべてに入れる枠。ここで選ぶ枠です。</li>"
               u"<li><b>相手</b>（相手枠）：軸枠と組む枠。８枠制では四つ、６枠制では三つで、"
               u"軸枠と同じ枠が相手になることはありません。</li>"
               u"</ul>"

               u"<h3>画面の見かた</h3>"
               u"<p>上の枠に軸枠の番号、下に並ぶ枠に相手枠の番号が、左から順に出ます。"
               u"上と下の枠を結ぶ線は、軸枠と各相手枠の組み合わせを表します。"
               u"たとえば軸が１枠で相手が４・６・２・３枠なら、買い目は 1-4、1-6、1-2、1-3 の"
               u"４点です。</p>"
               u"<p>枠の縁の色は買目を表します。本命では軸の枠が赤、いちばん右の相手の枠が青、"
               u"穴目ではその逆で軸の枠が青、いちばん右の相手の枠が赤です。"
               u"ほかの枠の縁は黒です。</p>"
               u"<p>番号の地の色は、枠番の色です。</p>"
               u"<table cellspacing=\"2\"><tr>%1</tr><tr>%2</tr></table>"

               u"<h3>キー操作</h3>"
               u"<table cellspacing=\"0\" cellpadding=\"3\">"
               u"<tr><td><b>Tab</b>、<b>Shift+Tab</b></td><td>三つのリストの間を移ります。</td></"
               u"tr>"
               u"<tr><td><b>↑</b>、<b>↓</b>、<b>Home</b>、<b>End</b></td>"
               u"<td>リストの項目を選びます。答えはすぐに変わります。</td></tr>"
               u"<tr><td><b>Alt+↓</b>、<b>F4</b></td>"
               u"<td>リストを開きます。<b>Enter</b> で選び、<b>Esc</b> で閉じます。</td></tr>"
               u"<tr><td><b>Alt+F</b>、<b>X</b></td><td>終了します（ファイル メニュー）。</td></tr>"
               u"<tr><td><b>Alt+M</b>、<b>6</b> または <b>8</b></td>"
               u"<td>枠制を切り替えます（動作モード メニュー）。</td></tr>"
               u"<tr><td><b>Alt+H</b>、<b>H</b></td><td>このヘルプを開きます。</td></tr>"
               u"<tr><td><b>Alt+H</b>、<b>V</b></td><td>バージョン情報を開きます。</td></tr>"
               u"<tr><td><b>Ctrl+C</b></td>"
               u"<td>いまの答えを文字でコピーします。例：「枠連 1 - 4,6,2,3 (4点)」</td></tr>"
               u"</table>"
               u"<p>リストの見出し（「枠制選択：」など）をクリックすると、そのリストに移ります。"
               u"このヘルプは <b>Esc</b> で閉じます。</p>"

               u"<h3>バージョン情報</h3>"
               u"<p>ヘルプ メニューの「バージョン情報」で、版番号を示す窓が開きます。"
               u"OK を押すと閉じます。</p>")
        .arg(colours, names);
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
