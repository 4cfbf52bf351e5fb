#include "shell/app_locale.h"

#include <QHash>
#include <QStringList>

#include <array>

QString AppLocale::currentLanguage = QStringLiteral("zh");

namespace {

struct Entry {
    const char* key;
    const char* zh;
    const char* en;
};

// clang-format off
constexpr std::array kTexts = {
    Entry{"appName", "Mosslight", "Mosslight"},
    Entry{"switchCategory", "切换分类", "Categories"},
    Entry{"searchGame", "搜索游戏", "Search Games"},
    Entry{"myFavorites", "我的收藏", "My Favorites"},
    Entry{"soundOn", "音效: 开", "Sound: On"},
    Entry{"soundOff", "音效: 关", "Sound: Off"},
    Entry{"fpsOn", "帧率: 开", "FPS: On"},
    Entry{"fpsOff", "帧率: 关", "FPS: Off"},
    Entry{"timeCycle", "时间周期", "Time Cycle"},
    Entry{"checkUpdate", "检查更新", "Check Update"},
    Entry{"feedback", "意见反馈", "Feedback"},
    Entry{"settings", "设置", "Settings"},
    Entry{"about", "关于", "About"},
    Entry{"sponsor", "赞赏支持", "Support Us"},
    Entry{"joinQQ", "加入QQ群", "Join QQ Group"},
    Entry{"noGames", "没有找到匹配的游戏", "No games found"},
    Entry{"rotateScreen", "屏幕旋转", "Screen Rotation"},
    Entry{"autoRotate", "自动旋转", "Auto Rotate"},
    Entry{"preferences", "偏好设置", "Preferences"},
    Entry{"other", "其他", "Other"},
    Entry{"originalBirth", "原版诞生", "Original Release"},
    Entry{"refactoredBirth", "重构版诞生", "Refactored Release"},
    Entry{"days", "天", "days"},
    Entry{"dataManagerTitle", "数据管理器", "Data Manager"},
    Entry{"close", "关闭", "Close"},
    Entry{"load", "加载", "Load"},
    Entry{"save", "保存", "Save"},
    Entry{"confirmResetWarning", "⚠️ 警告", "⚠️ Warning"},
    Entry{"confirmResetDesc", "加载数据将完全替换当前所有数据，此操作不可撤销。\n\n确定要继续吗？",
          "Loading will replace all current data. This cannot be undone.\n\nContinue?"},
    Entry{"confirm", "确定", "Confirm"},
    Entry{"cancel", "取消", "Cancel"},
    Entry{"fileNotFound", "文件不存在", "File not found"},
    Entry{"fileCorrupted", "数据文件已损坏或格式错误", "File corrupted or invalid format"},
    Entry{"invalidJsonFormat", "数据格式无效，无法解析JSON", "Invalid JSON format"},
    Entry{"readFailed", "读取失败：文件无法访问或权限不足", "Read failed: Cannot access file"},
    Entry{"moxImportFailed", "导入失败：文件无法读取", "Import failed: Cannot read file"},
    Entry{"dataResetSuccess", "数据已重置，部分设置将在重启后生效", "Data reset complete"},
    Entry{"unsavedSettingsDropped", "设置中未保存的修改已放弃", "Unsaved changes in the settings were discarded"},
    Entry{"latestVersion", "当前已是最新版本", "You are on the latest version"},
    Entry{"downloadNow", "立即下载", "Download Now"},
    Entry{"language", "语言", "Language"},
    Entry{"sponsorTitle", "❤️ 赞助支持", "❤️ Support Us"},
    Entry{"sponsorDesc",
          "制作不易，如果您喜欢这款应用，可以考虑赞助支持开发者继续维护和更新。\n\n您的支持是我们前进的动力！",
          "Developing this app takes time and effort. If you enjoy it, please consider supporting the developer.\n\n"
          "Your support keeps us going!"},
    Entry{"sponsorNow", "前往赞助", "Support Now"},
    Entry{"sponsorLater", "稍后再说", "Later"},

    // Home, browse dialogs, title bar, tray, compact screens, game screen, updates, About, feedback.
    Entry{"searchPlaceholder", "搜索...", "Search..."},
    Entry{"randomGame", "随机游戏", "Random Game"},
    Entry{"favoritesButton", "收藏", "Favorites"},
    Entry{"clearSearch", "清除", "Clear"},
    Entry{"searchResultOne", "找到 %1 款游戏", "%1 game found"},
    Entry{"searchResultMany", "找到 %1 款游戏", "%1 games found"},
    Entry{"searchDialogPlaceholder", "输入游戏名称...", "Enter a game name..."},
    Entry{"searchSubmit", "搜索", "Search"},
    Entry{"favoritesEmpty", "暂无收藏", "No favorites yet"},
    Entry{"favoritesEmptyHint", "长按游戏卡片即可收藏", "Long-press a game card to add it"},
    Entry{"favoriteRemove", "删除", "Remove"},
    Entry{"favoritesSaveFailed", "收藏保存失败", "Couldn't save your favorites"},
    Entry{"recentlyPlayed", "最近游玩", "Recently Played"},
    Entry{"clearRecent", "清空", "Clear All"},
    Entry{"categoryDialogTitle", "类别选择", "Choose Category"},
    Entry{"categoryReset", "重置", "Reset"},
    Entry{"categorySingleMode", "单选", "Single"},
    Entry{"categoryMultiMode", "多选", "Multiple"},
    Entry{"watchMenu", "菜单", "Menu"},
    Entry{"watchGames", "游戏", "Games"},
    Entry{"leaveWatchMode", "退出手表模式", "Exit Watch Mode"},
    Entry{"watchDetectedTitle", "检测到手表设备", "Watch Detected"},
    Entry{"watchDetectedText", "检测到您的设备屏幕尺寸较小，可能是智能手表。",
          "This device has a small screen and may be a smartwatch."},
    Entry{"watchModeQuestion", "是否开启手表模式？", "Turn on watch mode?"},
    Entry{"watchModeBenefit", "手表模式将优化界面布局，使操作更便捷。",
          "Watch mode adapts the layout to make the app easier to use."},
    Entry{"watchModeDecline", "不开启", "Not Now"},
    Entry{"watchModeAccept", "开启手表模式", "Turn On"},
    Entry{"roundScreenTitle", "检测到圆形屏幕", "Round Screen"},
    Entry{"roundScreenText", "检测到您的设备可能使用圆形屏幕。", "This device may have a round screen."},
    Entry{"roundScreenWarning", "警告：本应用强烈不建议在圆形屏幕上运行，会产生极其奇怪的视觉效果。",
          "Warning: on a round screen this app looks very strange. Not recommended."},
    Entry{"roundScreenSquare",
          "如果您坚持使用，系统将自动将内容缩放为屏幕内能全部显示的正方形，其余区域显示为空白。",
          "If you go on, the content shrinks to a square that fits the screen; the rest stays blank."},
    Entry{"roundScreenQuit", "退出应用", "Quit"},
    Entry{"roundScreenContinue", "继续使用（正方形模式）", "Use Square Mode"},
    Entry{"trayShowWindow", "显示窗口", "Show Window"},
    Entry{"trayExit", "退出", "Exit"},
    Entry{"back", "返回", "Back"},
    Entry{"gameTools", "游戏工具", "Game Tools"},
    Entry{"volumeButton", "音量（右键调节）", "Volume (right-click to adjust)"},
    Entry{"volume", "音量", "Volume"},
    Entry{"minimize", "最小化", "Minimize"},
    Entry{"maximize", "最大化", "Maximize"},
    Entry{"restoreWindow", "还原", "Restore"},
    Entry{"pinOnTop", "置顶", "Keep on Top"},
    Entry{"unpinOnTop", "取消置顶", "Stop Keeping on Top"},
    Entry{"webRuntimeMissingTitle", "WebView组件缺失", "WebView Missing"},
    Entry{"webRuntimeMissingText", "当前系统的WebView组件缺失或版本过低，无法正常运行此应用。",
          "The WebView component on this system is missing or too old, so the app cannot run properly."},
    Entry{"webRuntimeErrorDetails", "错误详情:", "Error details:"},
    Entry{"webRuntimeSolution", "解决方案:\n1. 安装 WebView2 运行时\n2. 访问: %1",
          "How to fix it:\n1. Install the WebView2 Runtime\n2. Visit: %1"},
    Entry{"webRuntimeDownload", "下载WebView2", "Download WebView2"},
    Entry{"cannotOpenLink", "无法打开链接", "Couldn't open the link"},
    Entry{"loading", "加载中...", "Loading..."},
    Entry{"gameLoadFailed", "加载失败: %1", "Failed to load: %1"},
    Entry{"gameRendererCrashed", "游戏渲染进程崩溃，请重试", "The game stopped unexpectedly. Please try again."},
    Entry{"securityWarning", "安全警告", "Security Warning"},
    Entry{"externalRequestIntro", "游戏尝试访问外部链接：", "The game wants to open an outside link:"},
    Entry{"externalRequestDenyForever", "以后都拒绝此请求", "Always deny this request"},
    Entry{"externalRequestDeny", "拒绝", "Deny"},
    Entry{"externalRequestAllow", "允许", "Allow"},
    Entry{"updateAvailableTitle", "发现新版本", "Update Available"},
    Entry{"resourcePackVersion", "资源包 v%1", "Resource Pack v%1"},
    Entry{"updateDontRemind", "不再提醒", "Don't remind me again"},
    Entry{"checkingForUpdates", "正在检查更新...", "Checking for updates..."},
    Entry{"resourceVersion", "资源版本", "Resource Version"},
    Entry{"aboutWebsite", "更多信息请前往官网", "Visit our website for more"},
    Entry{"aboutMakers", "Mosslight 由一群热爱小游戏的开发者用业余时间制作和维护。",
          "Mosslight is made and maintained in their spare time by developers who love small games."},
    Entry{"aboutDisclaimer",
          "所有离线及在线游戏链接均为网上搜集，如有任何侵权，请将邮件发送到 %1，我们会在七个工作日内回复您的请求，并立即下架相关游戏。",
          "All offline and online game links were collected from the web. If any of them infringes your "
          "rights, please email %1. We will reply within seven working days and remove the game at once."},
    Entry{"feedbackMail", "发送邮件", "Send an Email"},
    Entry{"feedbackForm", "填写问卷", "Fill In the Questionnaire"},
    Entry{"feedbackFormHint", "如果你有QQ、微信或手机号，可以登录腾讯文档填写反馈问卷。",
          "With a QQ or WeChat account or a phone number, you can sign in to Tencent Docs and fill in "
          "the feedback questionnaire."},
    Entry{"feedbackOpenForm", "打开问卷", "Open Questionnaire"},

    // Settings, data manager, save files, start-up notices, crash dialog.

    // Game categories.
};
// clang-format on

using Table = QHash<QString, QString>;

// Language code -> (key -> text), built once from kTexts.
const QHash<QString, Table>& tables() {
    static const QHash<QString, Table> result = [] {
        Table zh, en;
        for (const Entry& entry : kTexts) {
            const QString key = QString::fromLatin1(entry.key);
            zh.insert(key, QString::fromUtf8(entry.zh));
            en.insert(key, QString::fromUtf8(entry.en));
        }
        return QHash<QString, Table>{{QStringLiteral("zh"), zh}, {QStringLiteral("en"), en}};
    }();
    return result;
}

} // namespace

QString AppLocale::t(const QString& key) {
    const auto& all = tables();
    const auto current = all.constFind(currentLanguage);
    if (current != all.constEnd()) {
        const auto text = current->constFind(key);
        if (text != current->constEnd()) return *text;
    }
    const Table& zh = all[QStringLiteral("zh")];
    const auto fallback = zh.constFind(key);
    return fallback != zh.constEnd() ? *fallback : key;
}

QString AppLocale::languageOf(const QLocale& locale) {
    // QLocale already maps deprecated ISO 639 codes onto their current ones.
    return locale.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("zh");
}

void AppLocale::detect() {
    const QStringList preferred = QLocale::system().uiLanguages();
    currentLanguage = languageOf(preferred.isEmpty() ? QLocale::system() : QLocale(preferred.first()));
}

QStringList AppLocale::keys() {
    QStringList result;
    for (const Entry& entry : kTexts)
        result.append(QString::fromLatin1(entry.key));
    return result;
}
