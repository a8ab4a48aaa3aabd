/*
 * Builds the main window and turns user commands and posted messages into calls on the report,
 * link and view code. Menu items, buttons and accelerators share one QAction per command id, and
 * its trigger ends in RunCommand. Start-up steps and link events travel as FrameMessage events
 * through event() and DeliverFrameMessage, which queues them while handlingDepth_ is above zero.
 * Report data, settings and link state live in globals such as g_Header, g_Settings and g_Link;
 * loading a chosen file or changing the header rewrites the last report file and normally rebuilds
 * the view from it.
 */
#include "app/qt/MainFrame.h"

#include "app/Commands.h"
#include "app/HeaderDialogLogic.h"
#include "app/HelpTexts.h"
#include "app/Settings.h"
#include "app/qt/AboutDialog.h"
#include "app/qt/ReportParam.h"
#include "app/qt/Resources.h"
#include "export/ExportCommands.h"
#include "link/qt/ConnectDialog.h"
#include "link/qt/DialZadan.h"
#include "platform/Environment.h"
#include "platform/qt/QtDates.h"
#include "report/Dispatcher.h"
#include "report/ReportFile.h"
#include "report/ReportWindow.h"
#include "state/ReportState.h"
#include "view/qt/ReportView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <fstream>

namespace {

constexpr const char* kPickerFormat = "dd  MMMM  yyyy г.";
constexpr const char* kPickerWidestText = "30  сентября  1999 г.";
constexpr const char* kSettingsMissingMessage =
    "Невозможно прочитать информацию из реестра.\nТребуется переустановка программы.";
constexpr const char* kCannotOpenMessage = "Невозможно открыть файл";
constexpr const char* kLoadFailedMessage = "Не удалось произвести загрузку";
constexpr const char* kTooLargeMessage = "Не удалось произвести загрузку: файл больше 1 Гбайт\n";
constexpr const char* kHeaderQuestionCaption = "Svod_8Q";
// Each filter shows its own text; the patterns after it, which the dialog
// hides, also take the upper-case suffixes.
constexpr const char* kLoadFilter = "Отчеты и шапки (*.rpt, *.hdr) (*.rpt *.hdr *.RPT *.HDR);;"
                                    "Отчеты (*.rpt) (*.rpt *.RPT);;Шапки (*.hdr) (*.hdr *.HDR)";
constexpr int kPickerHeight = 22;
constexpr int kDeviceComboWidth = 120;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Registered once at start, so the number cannot collide with Qt's own events or other registered
// ones; event() recognises frame messages by it and then casts to FrameMessage.
const QEvent::Type kFrameMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class FrameMessage : public QEvent {
public:
    FrameMessage(unsigned message, long wParam)
        : QEvent(kFrameMessageEvent), message(message), wParam(wParam) {}
    const unsigned message;
    const long wParam;
};

bool CanOpenForReading(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::in);
    return stream.is_open();
}

// What a refused load must leave as it was.
struct ShownReport {
    // The member initialisers copy the globals when the object is made, so it has to be created
    // before a reader starts to overwrite them. Letting it go without Restore keeps the new
    // values.
    ReportHeader header = g_Header;
    MeterIdentity meter = g_Meter;
    ReportChoice report = g_Report;
    void Restore() const {
        g_Header = header;
        g_Meter = meter;
        g_Report = report;
    }
};

} // namespace

// Frame messages that arrive while a command or message is being handled (a
// message box or dialog runs a nested event loop) wait until it returns.
class CMainFrame::HandlingScope {
public:
    // Scopes nest: a command that opens a dialog holds the depth at 1, a command run inside that
    // dialog's event loop raises it to 2 and back, and only the outermost destructor reaches 0 and
    // replays the queue.
    explicit HandlingScope(CMainFrame& frame) : frame_(frame) { ++frame_.handlingDepth_; }
    ~HandlingScope() {
        if (--frame_.handlingDepth_ == 0)
            frame_.ReplayPendingMessages();
    }
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;

private:
    CMainFrame& frame_;
};

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    InitResources();
    ApplyMainFrameResets();
    link_ = std::make_unique<MeterLink>(*this);
    collector_ = std::make_unique<CollectorLink>(*this, *this, *link_);
    setWindowIcon(QIcon(QStringLiteral(":/icons/svod.png")));
    // Order matters from here: the menu and the toolbar look their actions up with at(), which
    // throws for an id that CreateActions has not entered, and StartUp needs the toolbar items and
    // the meter list to exist.
    CreateActions();
    menu_ = MainMenuResource();
    RenderMenuBar();
    CreateToolBar();
    ShowIdleMessage();
    view_ = new CSvod_6XView(this);
    setCentralWidget(view_);
    resize(1000, 700);
    StartUp();
}

// A command's status tip replaces the idle text while it is shown; once it
// goes, the idle text comes back.
void CMainFrame::ShowIdleMessage() {
    QStatusBar* bar = statusBar();
    bar->showMessage(QStringLiteral("Готово"));
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
        // Showing the idle text emits messageChanged again, but with a non-empty text, so the
        // handler does not go on calling itself.
        if (text.isEmpty())
            bar->showMessage(QStringLiteral("Готово"));
    });
}

CMainFrame::~CMainFrame() {
    // Both links were given references to this frame, so they go while its members are still
    // alive; the collector link goes first because it was also given the meter link.
    collector_.reset();
    link_.reset();
    for (Table* table :
         {&g_Tables.ArchiveLines, &g_Link.UnitsLines, &g_Tables.DisplayLines, &g_Tables.AllLines,
          &g_Tables.ReadingLines, &g_Tables.AccessReadings, &g_Tables.AccessRecords})
        table->reset();
    g_Tables.AccessRecordsPrefixed = false;
}

void CMainFrame::CreateActions() {
    for (const CommandInfo& command : Commands()) {
        auto* action = new QAction(Q(command.menuText), this);
        action->setObjectName(QString::number(command.id));
        action->setShortcut(QKeySequence(QString::fromLatin1(command.accelerator)));
        action->setToolTip(Q(command.tooltip));
        action->setStatusTip(Q(command.prompt));
        if (*command.icon)
            action->setIcon(QIcon(QString::fromLatin1(command.icon)));
        action->setCheckable(command.check != CommandCheck::None);
        action->setEnabled(command.enabled);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        addAction(action); // accelerators work whatever the menu bar holds
        actions_[id] = action;
    }
}

QDateTimeEdit* CMainFrame::CreatePicker(int id) {
    auto* picker = new QDateTimeEdit(this);
    picker->setObjectName(QString::number(id));
    picker->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    picker->setDisplayFormat(QString::fromUtf8(kPickerFormat));
    picker->setCalendarPopup(true);
    picker->setToolTip(Q(ControlTooltip(id)));
    // The width is the widest text plus the hinted height plus 12 pixels: a text 150 wide and a
    // hint 24 high make a picker 186 wide.
    const int textWidth =
        picker->fontMetrics().horizontalAdvance(QString::fromUtf8(kPickerWidestText));
    picker->setFixedWidth(textWidth + picker->sizeHint().height() + 12);
    picker->setFixedHeight(kPickerHeight);
    return picker;
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Панель инструментов"));
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(16, 16));
    startPicker_ = CreatePicker(IDC_START_PICKER);
    endPicker_ = CreatePicker(IDC_END_PICKER);
    // The default period ends yesterday and starts 30 days before that: opened on 31 October, the
    // pickers show 30 September and 30 October.
    const platform::OleDate end = platform::OleDate::Now() - platform::OleDateSpan(1);
    endPicker_->setDateTime(platform::ToQDateTime(end));
    startPicker_->setDateTime(
        platform::ToQDateTime(end - platform::OleDateSpan(kLongestPeriodDays)));

    for (const ToolbarSlot& slot : ToolbarSlots()) {
        QWidget* widget = nullptr;
        switch (slot.kind) {
        case ToolbarSlot::Kind::Label: {
            auto* label = new QLabel(QString::fromUtf8(slot.text), toolBar_);
            label->setObjectName(QString::number(slot.id));
            label->setFixedWidth(slot.width);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            widget = label;
            break;
        }
        case ToolbarSlot::Kind::Picker:
            widget = slot.id == IDC_START_PICKER ? startPicker_ : endPicker_;
            break;
        case ToolbarSlot::Kind::Gap:
        case ToolbarSlot::Kind::Separator: {
            auto* gap = new QFrame(toolBar_);
            gap->setObjectName(QString::number(slot.id));
            if (slot.kind == ToolbarSlot::Kind::Separator)
                gap->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            gap->setFixedWidth(slot.width);
            widget = gap;
            break;
        }
        case ToolbarSlot::Kind::Button: {
            auto* button = new QToolButton(toolBar_);
            button->setDefaultAction(actions_.at(slot.id));
            button->setAutoRaise(true);
            widget = button;
            break;
        }
        case ToolbarSlot::Kind::Combo:
            deviceCombo_ = new QComboBox(toolBar_);
            deviceCombo_->setObjectName(QString::number(slot.id));
            deviceCombo_->setFixedWidth(kDeviceComboWidth);
            deviceCombo_->setToolTip(Q(ControlTooltip(slot.id)));
            widget = deviceCombo_;
            break;
        }
        QAction* item = toolBar_->addWidget(widget);
        // Visibility is switched through the action that addWidget returns, since a toolbar shows
        // and hides its widgets by action. Slots with id 0 are not entered in the map and so stay
        // shown.
        if (slot.id != 0)
            toolbarItems_[slot.id] = item;
    }
}

void CMainFrame::StartUp() {
    // Without the settings key nothing is loaded or posted; settingsLoaded_ stays false, so
    // closing does not write settings either.
    if (!OpenSettingsKey(kSettingsKeyName))
        return;
    if (StartNoticeWanted()) {
        // Posted rather than shown here: the constructor is still running, and the message is
        // delivered once the event loop turns.
        PostFrameMessage(WM_SHOW_START_NOTICE, 0);
        StoreStartNoticeShown();
    }
    settingsLoaded_ = LoadSettings() == 0;
    if (!settingsLoaded_) {
        {
            // The start notice, already posted, waits until this box is closed.
            HandlingScope scope(*this);
            platform::ShowMessage(kSettingsMissingMessage);
        }
        // Messages of equal priority arrive in the order they were posted, so this one is handled
        // before the two posted below; closing_ is set by then and HandleFrameMessage drops them.
        PostFrameMessage(WM_FRAME_CLOSE, 0);
    }
    ApplyUiMode();
    EnableDeviceCombo(false);
    setWindowTitle(QString::fromUtf8(kTitleWithoutReport));
    PostFrameMessage(WM_APP_STARTED, 0);
    PostFrameMessage(WM_LOAD_LAST_REPORT, 0);
}

void CMainFrame::RenderMenuBar() {
    menuBar()->clear();
    // Top-level menus and submenus are both parented to the frame and both listed in menus_, so
    // each is deleted once here. The actions belong to the frame as well and survive, keeping
    // their shortcuts.
    for (QMenu* menu : menus_)
        delete menu;
    menus_.clear();
    for (const MenuEntry& popup : menu_.popups) {
        auto* menu = new QMenu(Q(popup.text), this);
        menus_.push_back(menu);
        FillMenu(*menu, popup.items);
        menuBar()->addMenu(menu);
    }
}

void CMainFrame::FillMenu(QMenu& menu, const std::vector<MenuEntry>& items) {
    for (const MenuEntry& item : items) {
        switch (item.kind) {
        case MenuEntry::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuEntry::Kind::Popup: {
            auto* popup = new QMenu(Q(item.text), this);
            menus_.push_back(popup);
            FillMenu(*popup, item.items);
            menu.addMenu(popup);
            break;
        }
        case MenuEntry::Kind::Command: {
            QAction* action = actions_.at(item.id);
            // The action is shared, so the menu entry's text and check mark replace what the
            // action held before and also reach a toolbar button for the same command. Setting the
            // check emits toggled, not triggered, so no command runs.
            action->setText(Q(item.text));
            if (action->isCheckable())
                action->setChecked(item.checked);
            menu.addAction(action);
            break;
        }
        }
    }
}

void CMainFrame::RenderToolbarVisibility() {
    for (const auto& [id, item] : toolbarItems_)
        item->setVisible(IsShown(toolbarShown_, id));
}

void CMainFrame::ApplyUiMode() {
    // The leading :: picks the free function; without it the name would resolve to this method. It
    // can change menu_ and toolbarShown_, so both are rendered again before the meter list is
    // refilled.
    const UiModeOutcome outcome = ::ApplyUiMode(menu_, toolbarShown_, g_Settings);
    RenderToolbarVisibility();
    RenderMenuBar();
    if (outcome.fillDeviceCombo)
        collector_->FillDeviceCombo();
}

void CMainFrame::UpdateSaveTypeChecks() {
    ::UpdateSaveTypeChecks(menu_, g_Settings);
    // Qt has already flipped the check mark of a clicked item by the time its command runs, so the
    // marks are set again from the settings. An id the current menu does not hold is passed over.
    for (const int id : {ID_SAVE_TYPE_TXT, ID_SAVE_TYPE_RPT, ID_SAVE_TYPE_HDR})
        if (const MenuEntry* item = FindMenuItem(menu_, id))
            actions_.at(id)->setChecked(item->checked);
}

QAction* CMainFrame::CommandAction(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QWidget* CMainFrame::ToolbarItem(int id) const {
    const auto found = toolbarItems_.find(id);
    return found == toolbarItems_.end() ? nullptr : toolBar_->widgetForAction(found->second);
}

void CMainFrame::RunCommand(int id) {
    // Held for the whole command, dialogs and message boxes included, so a frame message cannot be
    // handled in the middle of it; queued ones run when the command returns. After an exit
    // closing_ is already set, and they are dropped.
    HandlingScope scope(*this);
    switch (id) {
    case ID_FILE_LOAD:
        return OnFileLoad();
    case ID_FILE_SAVE_REPORT:
        return OnFileSave();
    case ID_FILE_TO_ACCESS:
        return OnFileSendToAccess();
    case ID_FILE_READ_COLLECTOR:
        return OnFileReadCollector();
    case ID_FILE_COLLECTOR_TASK:
        return OnFileCollectorTask();
    case ID_APP_EXIT:
        close();
        return;
    case ID_REPORT_DAYS:
        return OnReportDays();
    case ID_REPORT_HOURLY:
        return OnReportHourly();
    case ID_REPORT_PRINT:
        return OnReportPrint();
    case ID_SETUP_HEADER:
        return OnSetupHeader();
    case ID_SETUP_LINK:
        return OnSetupLink();
    case ID_TOOLBAR_SHORT:
        return OnToolbarShort();
    case ID_TOOLBAR_FULL:
        return OnToolbarFull();
    case ID_SAVE_TYPE_RPT:
        OnToggleSaveReport();
        return UpdateSaveTypeChecks();
    case ID_SAVE_TYPE_HDR:
        OnToggleSaveHeader();
        return UpdateSaveTypeChecks();
    case ID_SAVE_TYPE_TXT:
        OnToggleSaveText();
        return UpdateSaveTypeChecks();
    case ID_APP_ABOUT:
        return OnAppAbout();
    case ID_HELP_MANUAL:
        return OnHelpManual();
    case ID_HELP_WEB:
        return OnHelpWeb();
    case ID_FILE_LAST_REPORT:
        return OnLoadLastReport();
    default:
        return; // accelerators and items without a handler
    }
}

// --- ReportWindow and LinkFrame -------------------------------------------

void CMainFrame::SetReportTitle(const std::string& title) {
    setWindowTitle(Q(title));
}

void CMainFrame::DrawActiveView() {
    view_->DrawNow();
}

void CMainFrame::InvalidateActiveView() {
    view_->viewport()->update();
}

void CMainFrame::PostFrameMessage(unsigned message, long wParam) {
    // Returns before the message is handled. Qt's event queue owns the new object and deletes it
    // after delivery, and postEvent may be called from any thread while the handler runs in the
    // frame's own.
    QCoreApplication::postEvent(this, new FrameMessage(message, wParam));
}

Rect CMainFrame::FrameRect() const {
    const QRect frame = frameGeometry();
    // QRect::right() and bottom() name the last pixel inside, left + width - 1, so 1 is added to
    // make them exclusive edges: a frame at left 100 and 1000 wide gives right() 1099 and .right
    // 1100.
    return {.left = frame.left(),
            .top = frame.top(),
            .right = frame.right() + 1,
            .bottom = frame.bottom() + 1};
}

void CMainFrame::ResetReportView() {
    // repaint() paints before it returns, so the flags are cleared first for the paint to find
    // them down.
    g_Tables.Ready = false;
    g_Tables.Drawn = false;
    setWindowTitle(QString::fromUtf8(kTitleWithoutReport));
    view_->viewport()->repaint();
}

void CMainFrame::MaximizeWindow() {
    showMaximized();
}

void CMainFrame::ScrollViewToOrigin() {
    view_->verticalScrollBar()->setValue(0);
    view_->horizontalScrollBar()->setValue(0);
}

platform::OleDate CMainFrame::StartPickerDate() const {
    return platform::FromQDateTime(startPicker_->dateTime());
}

platform::OleDate CMainFrame::EndPickerDate() const {
    return platform::FromQDateTime(endPicker_->dateTime());
}

void CMainFrame::RunCollectorSession() {
    collector_->RunCollectorSession();
}

// --- DeviceList -----------------------------------------------------------

void CMainFrame::ClearDevices() {
    deviceCombo_->clear();
}

void CMainFrame::AddDevice(const DeviceItem& item) {
    deviceCombo_->addItem(Q(item.text), item.typeCode);
}

void CMainFrame::SelectFirstDevice() {
    deviceCombo_->setCurrentIndex(deviceCombo_->count() > 0 ? 0 : -1);
}

std::optional<int> CMainFrame::SelectedDeviceType() const {
    const int index = deviceCombo_->currentIndex();
    if (index < 0)
        return std::nullopt;
    return deviceCombo_->itemData(index).toInt();
}

std::string CMainFrame::DeviceText() const {
    return deviceCombo_->currentText().toStdString();
}

void CMainFrame::EnableDeviceCombo(bool enable) {
    deviceCombo_->setEnabled(enable);
}

void CMainFrame::RedrawNow() {
    repaint();
}

bool CMainFrame::HasCollectorImage() const {
    return collector_->HasImage();
}

void CMainFrame::BuildCollectorReport() {
    collector_->BuildCollectorReport();
}

void CMainFrame::OpenLink() {
    link_->OpenLink();
}

// --- Frame messages -------------------------------------------------------

bool CMainFrame::event(QEvent* event) {
    if (event->type() == kFrameMessageEvent) {
        const auto* message = static_cast<FrameMessage*>(event);
        DeliverFrameMessage(message->message, message->wParam);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::DeliverFrameMessage(unsigned message, long wParam) {
    // Suppose the start notice box is open, depth 1, when WM_LOAD_LAST_REPORT arrives: it is
    // appended to pending_. Closing the box ends the scope below, the depth falls to 0 and the
    // replay loads the report.
    if (handlingDepth_ > 0) {
        pending_.push_back({message, wParam});
        return;
    }
    HandlingScope scope(*this);
    HandleFrameMessage(message, wParam);
}

void CMainFrame::ReplayPendingMessages() {
    if (replaying_)
        return;
    replaying_ = true;
    while (!pending_.empty() && handlingDepth_ == 0) {
        // Copied and removed before it is handled, because the handler may run a nested event loop
        // that appends more; those wait their turn in this same loop. The depth is raised so that
        // they queue instead of running inside the handler.
        const PendingMessage next = pending_.front();
        pending_.pop_front();
        ++handlingDepth_;
        HandleFrameMessage(next.message, next.wParam);
        --handlingDepth_;
    }
    replaying_ = false;
}

void CMainFrame::HandleFrameMessage(unsigned message, long wParam) {
    if (closing_)
        return;
    switch (message) {
    case WM_SHOW_START_NOTICE:
        platform::ShowMessage(StartNoticeText(), platform::Notifier::Icon::Information,
                              kStartNoticeCaption);
        return;
    // Needs no work here, but has its own case so that it does not reach the link's handler below.
    case WM_APP_STARTED:
        return;
    case WM_LOAD_LAST_REPORT:
        return OnLoadLastReport();
    case WM_FRAME_CLOSE:
        close();
        return;
    default:
        link_->HandleLinkMessage(message, wParam);
        return;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Set before anything is freed, so a message delivered from now on is ignored rather than
    // passed to a link without its library.
    closing_ = true;
    link_->FreeLibrary();
    collector_->FreeImageAndLibrary();
    // Without a loaded RootDir the store keeps what it holds: saving the
    // defaults over it would lose the user's settings.
    if (settingsLoaded_)
        SaveSettings();
    event->accept();
}

// --- Report commands ------------------------------------------------------

void CMainFrame::OnReportDays() {
    RunReportDays(*this);
}

void CMainFrame::OnReportHourly() {
    RunReportHourly(*this);
}

void CMainFrame::OnReportPrint() {
    view_->PrintReport();
}

void CMainFrame::OnSetupLink() {
    if (EditLinkSettings(this))
        ApplyUiMode();
}

void CMainFrame::OnToolbarShort() {
    g_Settings.GlobPannel = 0;
    ApplyUiMode();
}

void CMainFrame::OnToolbarFull() {
    g_Settings.GlobPannel = 1;
    ApplyUiMode();
}

void CMainFrame::OnSetupHeader() {
    // The dialog is given a copy of the header fields, so cancelling leaves g_Header untouched.
    // After OK the new fields must be in g_Header and the form rule applied before the save, since
    // the reload reads the report back from the file.
    CReportParam dialog(HeaderFieldsFrom(g_Header), g_Meter.ModelCode, this);
    if (dialog.RunModal() != QDialog::Accepted)
        return;
    StoreHeaderFields(dialog.Fields(), g_Header);
    ApplyFormRule();
    SaveAndReloadLastReport();
}

void CMainFrame::SaveAndReloadLastReport() {
    if (SaveLastReport(this) == 0) {
        OnLoadLastReport();
        return;
    }
    // The old LastRep.rpt holds another report: rebuild from what was meant
    // to be written, so the user sees the chosen report.
    LoadReportLines(this, ReportFileLines());
    platform::ShowMessage(kLastReportNotKeptMessage);
}

void CMainFrame::OnFileLoad() {
    const std::string start =
        platform::PickerStartFolder(*platform::Env().shell, g_Settings.InitDir);
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), Q(start), QString::fromUtf8(kLoadFilter), nullptr,
        QFileDialog::ReadOnly | QFileDialog::HideNameFilterDetails);
    if (chosen.isEmpty())
        return;
    LoadChosenFile(std::filesystem::path(chosen.toStdString()));
}

void CMainFrame::LoadChosenFile(const std::filesystem::path& file) {
    g_Settings.InitDir = FolderOfFile(file);
    if (!CanOpenForReading(file)) {
        platform::ShowMessage(kCannotOpenMessage);
        return;
    }
    const bool header = IsHeaderFilePath(file);
    const ShownReport shown;
    const int result = header ? ReadHeaderFile(this, &file) : LoadReportFile(this, &file);
    if (result != 0) {
        shown.Restore();
        platform::ShowMessage(result == LOAD_TOO_LARGE ? kTooLargeMessage + file.string()
                                                       : std::string(kLoadFailedMessage));
        return;
    }
    // The report is saved and shown before the question is asked, so No leaves the loaded header
    // in force; Yes opens the header dialog, whose OK saves and reloads once more.
    SaveAndReloadLastReport();
    if (header &&
        platform::ShowMessage(HeaderLoadedQuestion(file), platform::Notifier::Icon::Question,
                              kHeaderQuestionCaption, platform::Notifier::Buttons::YesNo) ==
            platform::Notifier::Answer::Yes)
        OnSetupHeader();
}

void CMainFrame::OnLoadLastReport() {
    const std::filesystem::path file = LastReportPath();
    // A file that cannot be opened is passed over silently, and of the load results only the size
    // limit gets a message; this also runs at start-up, when there may be no last report yet.
    if (CanOpenForReading(file) && LoadReportFile(this, &file) == LOAD_TOO_LARGE)
        platform::ShowMessage(kTooLargeMessage + file.string());
}

// --- Help and collector ---------------------------------------------------

void CMainFrame::OnAppAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnHelpManual() {
    OpenManual();
}

void CMainFrame::OnHelpWeb() {
    OpenWebSite();
}

void CMainFrame::OnFileReadCollector() {
    if (g_Link.Busy)
        return;
    ResetReportView();
    ClearDevices();
    EnableDeviceCombo(false);
    // OpenLink takes no arguments, so the operation to run is left in g_Link before the call. The
    // old report and meter list are already cleared by then.
    g_Link.PendingOperation = OP_READ_COLLECTOR;
    OpenLink();
}

void CMainFrame::OnFileCollectorTask() {
    if (g_Link.Busy)
        return;
    // Cancelling leaves before PendingOperation is set, and the link is not opened. Unlike reading
    // the collector, this command does not clear the shown report or the meter list first.
    if (!EditCollectorTask(this, collector_->Task()))
        return;
    g_Link.PendingOperation = OP_WRITE_TASK;
    OpenLink();
}
