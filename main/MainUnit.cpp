// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "main/MainUnit.h"

#include "about/About.h"
#include "accessibility/ClientAreaAccessible.h"
#include "application/Application.h"
#include "desktop/DesktopWindow.h"
#include "help/HelpViewer.h"
#include "widgets/Artwork.h"
#include "widgets/ClickLabel.h"
#include "widgets/ClientArea.h"
#include "widgets/DropDownList.h"
#include "widgets/ListRowDelegate.h"
#include "widgets/MessageBox.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace {

// ---- The layout: every component in creation order. The client area paints the frames, bars
// and pictures in this order, under the labels and lists, which no picture ever meets. ----

struct FrameRow {
    Shape* TMainForm::*member;
    const char* name;
    QRect box;
    std::uint32_t pen;
};
struct BarRow {
    Shape* TMainForm::*member;
    const char* name;
    QRect box;
};
struct LabelRow {
    ClickLabel* TMainForm::*member;
    const char* name;
    QRect box;
    const char16_t* text;
};
struct PictureRow {
    Picture* TMainForm::*member;
    const char* name;
    QPoint topLeft;
    int bracket;
};
struct ComboRow {
    QComboBox* TMainForm::*member;
    const char* name;
    QRect box;
    std::initializer_list<const char16_t*> items;
};

constexpr QSize kFrameSize{80, 80};
constexpr QSize kPictureSize{64, 64};
constexpr int kRowHeight = 15;
constexpr int kVisibleRows = 8;
// Line_H's width: under eight brackets, and under six as the menu's layout and as a pick leave it.
constexpr int kLineHWidthEight = 293;
constexpr int kLineHWidthSixByLayout = 196;
constexpr int kLineHWidthSixByPick = 195;
constexpr int kAxisTop = 18, kAxisLeft = 116;
constexpr int kPartnerTop = 150, kPartnerLeft = 20, kPartnerPitch = 96;

const FrameRow kFrames[] = {
    {&TMainForm::shp_Sel, "shp_Sel", {QPoint(108, 10), kFrameSize}, clRed},
    {&TMainForm::shp_w1, "shp_w1", {QPoint(12, 142), kFrameSize}, clBlack},
    {&TMainForm::shp_w2, "shp_w2", {QPoint(108, 142), kFrameSize}, clBlack},
    {&TMainForm::shp_w3, "shp_w3", {QPoint(204, 142), kFrameSize}, clBlack},
    {&TMainForm::shp_w4, "shp_w4", {QPoint(300, 142), kFrameSize}, clBlue},
};
const BarRow kBars[] = {
    {&TMainForm::Line_H, "Line_H", {50, 114, kLineHWidthEight, 4}},
    {&TMainForm::Line_V, "Line_V", {338, 112, 4, 32}},
    {&TMainForm::Shape2, "Shape2", {50, 112, 4, 32}},
    {&TMainForm::Shape3, "Shape3", {146, 88, 4, 56}},
    {&TMainForm::Shape4, "Shape4", {242, 112, 4, 32}},
};
const LabelRow kLabels[] = {
    {&TMainForm::Label1, "Label1", {196, 14, 80, 15}, u"枠制選択："},
    {&TMainForm::Label2, "Label2", {196, 43, 80, 15}, u"買目選択："},
    {&TMainForm::Label3, "Label3", {196, 72, 80, 15}, u"軸枠選択："},
};
// Stored in the top-left corner, overlapping and hidden: a picture is seen only once the
// prediction has moved it into a frame.
const PictureRow kPictures[] = {
    {&TMainForm::img_N2, "img_N2", {2, 12}, 2},  {&TMainForm::img_N3, "img_N3", {4, 26}, 3},
    {&TMainForm::img_N4, "img_N4", {6, 38}, 4},  {&TMainForm::img_N5, "img_N5", {30, 2}, 5},
    {&TMainForm::img_N6, "img_N6", {32, 12}, 6}, {&TMainForm::img_N7, "img_N7", {36, 26}, 7},
    {&TMainForm::img_N8, "img_N8", {14, 20}, 8}, {&TMainForm::img_N1, "img_N1", {2, 2}, 1},
};
const ComboRow kCombos[] = {
    {&TMainForm::cb_Waku, "cb_Waku", {280, 10, 64, 23}, {u"８枠", u"６枠"}},
    {&TMainForm::cb_Kaime, "cb_Kaime", {280, 39, 64, 21}, {u"本命", u"穴目"}},
    {&TMainForm::cb_Jiku,
     "cb_Jiku",
     {280, 69, 64, 21},
     {u"１枠", u"２枠", u"３枠", u"４枠", u"５枠", u"６枠", u"７枠", u"８枠"}},
};

const char16_t* const kAxisItems[] = {u"１枠", u"２枠", u"３枠", u"４枠",
                                      u"５枠", u"６枠", u"７枠", u"８枠"};

QString text(const char16_t* utf16)
{
    return QString::fromUtf16(utf16);
}

// The face of the labels and the lists: a Japanese Gothic, 15 pixels, bold.
QFont choiceFont()
{
    QFont font(Application::installedFace(QStringLiteral("ＭＳ ゴシック")));
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

// Placing a picture: its top, its left, then showing it.
void place(Picture* picture, const QPoint& topLeft)
{
    picture->setTop(topLeft.y());
    picture->setLeft(topLeft.x());
    picture->show();
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    ClientAreaAccessible::install();
    buildLayout();
    dialResult_ = std::make_unique<DialResult>();
    connectHandlers();
    guarded([this] { FormCreate(this); });
    adjustSize();
}

// The application's focus notices name this window's lists; they stop before its members go.
TMainForm::~TMainForm()
{
    disconnect(focusWatch_);
}

void TMainForm::buildLayout()
{
    setWindowTitle(QStringLiteral("Torvane Share-Version"));
    setWindowIcon(Artwork::programIcon());
    // A fixed single border with minimize and close, no maximize (Windows draws a fixed border
    // only for the fixed-size hint, which other platforms ignore).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The same frame asked of the window manager, and the window's place: centred on the
    // primary screen when first shown; a restore from the task bar leaves it where the user put it.
    new DesktopWindow(*this, DesktopWindow::Frame::Main);

    client_ = new ClientArea(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setFixedSize(kClientSize);
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (const FrameRow& row : kFrames) {
        auto* frame = new Shape(Shape::Kind::RoundFrame, client_);
        frame->setObjectName(QLatin1String(row.name));
        frame->setGeometry(row.box);
        frame->setPenColor(row.pen);
        this->*row.member = frame;
    }
    for (const BarRow& row : kBars) {
        auto* bar = new Shape(Shape::Kind::Bar, client_);
        bar->setObjectName(QLatin1String(row.name));
        bar->setGeometry(row.box);
        this->*row.member = bar;
    }
    const QFont font = choiceFont();  // one lookup of the installed face for all six
    for (const LabelRow& row : kLabels) {
        auto* label = new ClickLabel(text(row.text), client_);
        label->setObjectName(QLatin1String(row.name));
        label->setFont(font);
        label->setGeometry(row.box);
        this->*row.member = label;
    }
    for (const PictureRow& row : kPictures) {
        auto* picture = new Picture(client_);
        picture->setObjectName(QLatin1String(row.name));
        picture->setGeometry(QRect(row.topLeft, kPictureSize));
        // Decoded when first shown: the start shows five of the eight.
        picture->setPixmapSource(
            [bracket = row.bracket] { return Artwork::numberPicture(bracket); });
        picture->hide();
        this->*row.member = picture;
    }
    for (const ComboRow& row : kCombos) {
        auto* combo = new DropDownList(client_);
        combo->setObjectName(QLatin1String(row.name));
        combo->setFont(font);
        combo->setEditable(false);
        combo->setMaxVisibleItems(kVisibleRows);
        combo->setGeometry(row.box);
        combo->setFixedSize(row.box.size());
        // Every list has rows 15 high, drawn plainly; the standard look of the bracket-system
        // list is that same plain row.
        combo->setItemDelegate(new ListRowDelegate(kRowHeight, combo));
        for (const char16_t* item : row.items)
            combo->addItem(text(item));
        combo->setCurrentIndex(-1);
        this->*row.member = combo;
    }
    // Each caption names the list beside it for assistive technology.
    Label1->setBuddy(cb_Waku);
    Label2->setBuddy(cb_Kaime);
    Label3->setBuddy(cb_Jiku);
    setTabOrder(cb_Waku, cb_Kaime);
    setTabOrder(cb_Kaime, cb_Jiku);

    buildMenu();
}

void TMainForm::buildMenu()
{
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // In the window on every desktop, never moved to a global menu bar outside it.
    MainMenu->setNativeMenuBar(false);
    mFile = MainMenu->addMenu(QStringLiteral("ファイル(&F)"));
    mFile->setObjectName(QStringLiteral("mFile"));
    mQuit = mFile->addAction(QStringLiteral("終了(&X)"));
    mQuit->setObjectName(QStringLiteral("mQuit"));
    mMode = MainMenu->addMenu(QStringLiteral("動作モード(&M)"));
    mMode->setObjectName(QStringLiteral("mMode"));
    mWaku = mMode->addAction(QStringLiteral("６枠制(&6)"));
    mWaku->setObjectName(QStringLiteral("mWaku"));
    mHelp = MainMenu->addMenu(QStringLiteral("ヘルプ(&H)"));
    mHelp->setObjectName(QStringLiteral("mHelp"));
    mOpHelp = mHelp->addAction(QStringLiteral("ヘルプ(&H)"));
    mOpHelp->setObjectName(QStringLiteral("mOpHelp"));
    mVer = mHelp->addAction(QStringLiteral("バージョン情報(&V)"));
    mVer->setObjectName(QStringLiteral("mVer"));
}

void TMainForm::connectHandlers()
{
    // Every handler runs through the application's guard: an exception is reported and the
    // event loop goes on, never unwinding through Qt's own frames.
    const auto bind = [this](auto* sender, auto signal, void (TMainForm::*handler)(QObject*)) {
        connect(sender, signal, this,
                [this, sender, handler] { guarded([&] { (this->*handler)(sender); }); });
    };
    bind(mQuit, &QAction::triggered, &TMainForm::mQuitClick);
    bind(mWaku, &QAction::triggered, &TMainForm::mWakuClick);
    bind(mOpHelp, &QAction::triggered, &TMainForm::mOpHelpClick);
    bind(mVer, &QAction::triggered, &TMainForm::mVerClick);
    // activated is raised by the user's pick only, never by a change made in code.
    bind(cb_Waku, &QComboBox::activated, &TMainForm::cb_WakuSelect);
    bind(cb_Kaime, &QComboBox::activated, &TMainForm::cb_KaimeSelect);
    bind(cb_Jiku, &QComboBox::activated, &TMainForm::cb_JikuSelect);
    bind(Label1, &ClickLabel::clicked, &TMainForm::Label1Click);
    bind(Label2, &ClickLabel::clicked, &TMainForm::Label2Click);
    bind(Label3, &ClickLabel::clicked, &TMainForm::Label3Click);

    // The list that had the focus last, for the About window to give it back to.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == cb_Waku || now == cb_Kaime || now == cb_Jiku) lastList_ = now;
    });

    // Ctrl+C copies the prediction as text; nothing else changes.
    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("actCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { guarded([this] { copyPrediction(); }); });
}

// The list with the focus shows it from the start, not only once Tab has been pressed.
void TMainForm::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    QMainWindow::showEvent(event);
}

QList<QWidget*> TMainForm::readingOrder() const
{
    return {Label1, cb_Waku, Label2, cb_Kaime, Label3, cb_Jiku};
}

QString TMainForm::helpFileBeside(const QString& executablePath)
{
    // '/' everywhere, and '\\' too where it is the native separator; elsewhere it is a character
    // that a file name may hold.
    const qsizetype cut =
        std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(QDir::separator()));
    return executablePath.left(cut + 1) + QStringLiteral("TRV3.HLP");
}

// ---- Start-up and shutdown ----

void TMainForm::FormCreate(QObject*)
{
    if (Application* app = Application::instance())
        app->setHelpFile(helpFileBeside(QCoreApplication::applicationFilePath()));
    dialResult_->slots = {0, 0, 0, 0};
    WakuMode = 0;
    KaimeMode = 0;
    JikuIndex = 0;
    NumberImages = {img_N1, img_N2, img_N3, img_N4, img_N5, img_N6, img_N7, img_N8};
    cb_Waku->setCurrentIndex(0);
    cb_Kaime->setCurrentIndex(0);
    SetWakuLayout(WakuMode);
    ShowPrediction(WakuMode, KaimeMode, JikuIndex);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    guarded([this] { FormClose(this); });
    QMainWindow::closeEvent(event);
}

void TMainForm::FormClose(QObject*)
{
    if (!dialResult_) return;
    dialResult_.reset();
    ++dialResultReleases_;
    prediction_ = Prediction();  // nothing is read out of a closed window
}

void TMainForm::mQuitClick(QObject*)
{
    close();
}

void TMainForm::mOpHelpClick(QObject*)
{
    if (Application* app = Application::instance()) app->helpCommand(HelpViewer::kHelpContents, 0);
}

// A new About window for every showing, destroyed again before the handler returns.
void TMainForm::mVerClick(QObject*)
{
    struct Forget {
        ~Forget() { AboutForm = nullptr; }
    } forget;
    auto about = std::make_unique<TAboutForm>();
    AboutForm = about.get();
    if (DesktopWindow* desktop = DesktopWindow::of(*about)) desktop->setOwner(this);
    about->exec();
    // The menu that opened the window left the focus on the menu bar, where keys do nothing:
    // it goes back to the list that had it, there as soon as the window is active again, and
    // shown there, since the keys go on from it.
    if (lastList_) {
        lastList_->setFocus(Qt::OtherFocusReason);
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
}

// ---- The prediction ----

void TMainForm::ShowPrediction(std::int32_t wakuMode, std::int32_t kaimeMode,
                               std::int32_t jikuIndex)
{
    if (!dialResult_) return;  // the window has closed
    const Prediction asked =
        Prediction::ask(*dialResult_, wakuMode, kaimeMode, jikuIndex, cb_Jiku->currentIndex());
    if (asked.failed()) {
        MessageBox::show(QStringLiteral("エラーが発生しました。"), QStringLiteral("エラー"),
                         QMessageBox::NoIcon);
        return;
    }
    prediction_ = asked;
    for (Picture* picture : NumberImages)
        if (picture) picture->hide();
    // The axis first, then the partners from left to right.
    for (int frame = 0; frame < Prediction::kFrames; ++frame) {
        const int bracket = prediction_.bracketIn(frame);
        if (bracket != 0 && NumberImages[std::size_t(bracket - 1)])
            place(NumberImages[std::size_t(bracket - 1)], picturePlace(frame).topLeft());
    }
}

// Where the picture of frame `frame` stands: the axis frame, or partner frame 1 to 4.
QRect TMainForm::picturePlace(int frame) const
{
    const QPoint topLeft = frame == 0
                               ? QPoint(kAxisLeft, kAxisTop)
                               : QPoint(kPartnerLeft + kPartnerPitch * (frame - 1), kPartnerTop);
    return QRect(topLeft, kPictureSize);
}

void TMainForm::copyPrediction()
{
    QGuiApplication::clipboard()->setText(prediction_.line());
}

// ---- The selection and the bracket-system layout ----

void TMainForm::fillAxisList(int brackets)
{
    cb_Jiku->clear();
    for (int i = 0; i < brackets; ++i)
        cb_Jiku->addItem(text(kAxisItems[i]));
    cb_Jiku->setCurrentIndex(0);
    JikuIndex = 0;
}

// The axis frame and the last partner frame show the bet style; the others stay black.
void TMainForm::setPens(std::int32_t mode)
{
    const bool favourite = KaimeMode == 0;
    shp_Sel->setPenColor(favourite ? clRed : clBlue);
    (mode == 0 ? shp_w4 : shp_w3)->setPenColor(favourite ? clBlue : clRed);
}

void TMainForm::applyWakuLayout(std::int32_t mode, int sixBracketLineWidth)
{
    const bool eight = mode == 0;
    fillAxisList(eight ? 8 : 6);
    if (eight) shp_w3->setPenColor(clBlack);
    shp_w4->setVisible(eight);
    Line_V->setVisible(eight);
    Line_H->setWidth(eight ? kLineHWidthEight : sixBracketLineWidth);
    setPens(mode);
}

void TMainForm::SetWakuLayout(std::int32_t mode)
{
    applyWakuLayout(mode, kLineHWidthSixByLayout);
}

void TMainForm::setWakuCaption()
{
    mWaku->setText(WakuMode == 0 ? QStringLiteral("６枠制(&6)") : QStringLiteral("８枠制(&8)"));
}

void TMainForm::mWakuClick(QObject*)
{
    WakuMode = WakuMode == 0 ? 1 : 0;
    setWakuCaption();
    cb_Waku->setCurrentIndex(WakuMode);
    SetWakuLayout(WakuMode);
    ShowPrediction(WakuMode, KaimeMode, JikuIndex);
    ClientAreaAccessible::selectionChanged(*this, cb_Waku);
}

// Repeats the layout in full even when the picked system is already in force; the horizontal
// bar ends one pixel shorter under six brackets than the menu's layout leaves it.
void TMainForm::cb_WakuSelect(QObject*)
{
    WakuMode = cb_Waku->currentIndex();
    setWakuCaption();
    applyWakuLayout(WakuMode, kLineHWidthSixByPick);
    ShowPrediction(WakuMode, KaimeMode, JikuIndex);
    ClientAreaAccessible::selectionChanged(*this, cb_Waku);
}

void TMainForm::cb_KaimeSelect(QObject*)
{
    KaimeMode = cb_Kaime->currentIndex();
    setPens(WakuMode);
    ShowPrediction(WakuMode, KaimeMode, JikuIndex);
    ClientAreaAccessible::selectionChanged(*this, cb_Kaime);
}

void TMainForm::cb_JikuSelect(QObject*)
{
    JikuIndex = cb_Jiku->currentIndex();
    ShowPrediction(WakuMode, KaimeMode, JikuIndex);
    ClientAreaAccessible::selectionChanged(*this, cb_Jiku);
}

void TMainForm::Label1Click(QObject*)
{
    cb_Waku->setFocus(Qt::OtherFocusReason);
}

void TMainForm::Label2Click(QObject*)
{
    cb_Kaime->setFocus(Qt::OtherFocusReason);
}

void TMainForm::Label3Click(QObject*)
{
    cb_Jiku->setFocus(Qt::OtherFocusReason);
}
