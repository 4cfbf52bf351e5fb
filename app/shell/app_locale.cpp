/*
 * Supplies the interface texts in Chinese and English by key. The rows of kTexts are turned into
 * one hash per language on the first lookup, and t() then searches the hash of currentLanguage,
 * after it the Chinese one, and in the end returns the key itself. detect() sets currentLanguage
 * from the system's preferred language by way of languageOf(). Since t() reads currentLanguage at
 * each call and returns a finished string, the language has to be set before texts are fetched;
 * strings already handed out keep the language they were fetched in.
 */
#include "shell/app_locale.h"

#include <QHash>
#include <QStringList>

#include <array>

// Chinese until detect() or another assignment changes it. The value is compared exactly with the
// codes in tables(), so it should be "zh" or "en"; something like "en_US" finds no table and gives
// Chinese texts. It is a plain string without a lock, so it must not be changed while another
// thread may be inside t(). The order in which static objects of different source files are
// constructed is not fixed, so a static object elsewhere should not call t() from its constructor.
QString AppLocale::currentLanguage = QStringLiteral("zh");

namespace {

// One row of kTexts. The pointers refer to string literals, which live as long as the program, so
// nothing is owned or freed and the table can be constexpr. Rows are filled by position: swapping
// the two texts still compiles and shows each in the wrong language. Leaving out the last one also
// compiles, but the pointer is then null and t() returns an empty string instead of falling back
// to Chinese. A further language needs a field here, a text in each row, a hash in tables() and a
// case in languageOf().
struct Entry {
    // Read as Latin-1, so keys should stay plain ASCII to match the strings callers pass. A key
    // should occur in one row only. Callers elsewhere name keys as text, as the theme table does
    // with "themeOcean", and the compiler does not check them: after renaming a key here, a caller
    // that was missed shows the old key on screen.
    const char* key;
    // UTF-8, and also the text used when the current language lacks the key. Markers such as %1
    // are left in place by t() for the caller to fill with QString::arg(), so both languages need
    // the same set of markers, though their order in the sentence may differ. With "透明度: %1%" and
    // 80 the result is "透明度: 80%": the last percent sign has no digit after it and stays as it is.
    const char* zh;
    // UTF-8 as well. Where English needs a singular and a plural there are two keys, as with
    // searchResultOne and searchResultMany, whose Chinese texts are equal; the caller picks the
    // key by the count. In pictureFilter and saveFileFilter only the words are translated, while
    // the file patterns in brackets stay the same in both languages.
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
    Entry{"toolsClose", "关闭游戏工具", "Close Game Tools"},
    Entry{"toolsPause", "暂停", "Pause"},
    Entry{"toolsResume", "继续", "Resume"},
    Entry{"toolsRestart", "重新开始", "Restart"},
    Entry{"toolsFullScreen", "全屏", "Full Screen"},
    Entry{"toolsLeaveFullScreen", "退出全屏", "Exit Full Screen"},
    Entry{"toolsScreenshot", "截图", "Screenshot"},
    Entry{"toolsZoom", "缩放", "Zoom"},
    Entry{"toolsZoomIn", "放大", "Zoom In"},
    Entry{"toolsZoomOut", "缩小", "Zoom Out"},
    Entry{"toolsZoomReset", "重置缩放", "Reset Zoom"},
    Entry{"toolsZoomLevel", "缩放比例", "Zoom level"},
    Entry{"toolsSound", "声音", "Sound"},
    Entry{"toolsMute", "此游戏静音", "Mute This Game"},
    Entry{"toolsTouchKeys", "屏幕按键", "On-screen Keys"},
    Entry{"toolsEditKeys", "编辑按键", "Edit Keys"},
    Entry{"toolsKeysDone", "完成", "Done"},
    Entry{"toolsKeysReset", "恢复默认", "Reset Layout"},
    Entry{"toolsKeysEditHint", "拖动按键调整位置，点按更换按键", "Drag a key to move it, tap it to change what it presses"},
    Entry{"toolsChooseKey", "选择按键", "Choose a Key"},
    Entry{"toolsKeyName", "屏幕按键 %1", "On-screen key %1"},
    Entry{"toolsNotes", "便签", "Notes"},
    Entry{"toolsNotesHint", "写下这个游戏的备忘…", "Write a note for this game…"},
    Entry{"noteSaveFailed", "便签保存失败", "The note could not be saved"},
    Entry{"screenshotSaved", "截图已保存：%1", "Screenshot saved: %1"},
    Entry{"screenshotFailed", "截图失败：%1", "Screenshot failed: %1"},
    Entry{"openFolder", "打开文件夹", "Open Folder"},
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
    Entry{"aboutLicence", "Mosslight 是自由软件，依据 GNU 通用公共许可证第 3 版或（由你选择）任何更新版本（GPL-3.0-or-later）发布。",
          "Mosslight is free software, released under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later)."},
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
    Entry{"settingsThemeCaption", "背景主题", "Background Theme"},
    Entry{"settingsCardStyleCaption", "图标样式", "Icon Style"},
    Entry{"settingsPictureCaption", "自定义背景", "Custom Background"},
    Entry{"settingsRecentCaption", "最近游玩", "Recently Played"},
    Entry{"settingsButtonSound", "按钮音效", "Button Sounds"},
    Entry{"settingsPauseOnTray", "最小化时暂停游戏", "Pause Games When Minimized"},
    Entry{"settingsExitMode", "退出方式", "On Close"},
    Entry{"settingsExitQuit", "直接退出", "Quit"},
    Entry{"settingsExitToTray", "最小化到托盘", "Minimize to Tray"},
    Entry{"settingsWatchMode", "手表模式", "Watch Mode"},
    Entry{"settingsShowFps", "显示帧率", "Show FPS"},
    Entry{"settingsMobileTools", "游戏工具面板", "Game Tools Panel"},
    Entry{"settingsAutoRotateHint", "开启后游戏内跟随系统方向", "Games follow the device's orientation"},
    Entry{"settingsFixedOrientation", "固定方向（进入游戏时生效）", "Fixed orientation (applies when a game starts)"},
    Entry{"settingsPortrait", "📱 竖屏", "📱 Portrait"},
    Entry{"settingsLandscape", "→ 横屏", "→ Landscape"},
    Entry{"settingsReverseLandscape", "← 反横屏", "← Reverse Landscape"},
    Entry{"settingsReversePortrait", "📳 反竖屏", "📳 Reverse Portrait"},
    Entry{"settingsCustomThemeColorRow", "自定义颜色: ", "Custom Color: "},
    Entry{"settingsCustomThemeColor", "自定义颜色", "Custom Color"},
    Entry{"settingsFrameStyle", "框架样式", "Frame Style"},
    Entry{"settingsStylePlain", "纯白", "Plain White"},
    Entry{"settingsStyleCustomColor", "自定义色", "Custom Color"},
    Entry{"settingsStyleMonet", "莫奈取色", "Icon Colors"},
    Entry{"settingsStyleFrosted", "毛玻璃", "Frosted Glass"},
    Entry{"settingsFrameColorRow", "颜色:", "Color:"},
    Entry{"settingsFrameColor", "颜色", "Color"},
    Entry{"settingsOpacity", "透明度", "Opacity"},
    Entry{"settingsOpacityValue", "透明度: %1%", "Opacity: %1%"},
    Entry{"settingsFill", "填充", "Fill"},
    Entry{"settingsFillValue", "填充: %1%", "Fill: %1%"},
    Entry{"settingsPicturePreview", "背景图片预览", "Background picture preview"},
    Entry{"settingsPictureMissing", "背景图片已移动、删除或无法读取，主页正显示主题背景",
          "The background picture was moved, deleted or cannot be read; the home page shows the theme "
          "instead."},
    Entry{"settingsClearPicture", "清除背景图片", "Remove background picture"},
    Entry{"settingsFitMode", "显示模式", "Display Mode"},
    Entry{"settingsFitStretch", "拉伸", "Stretch"},
    Entry{"settingsFitAdaptive", "自适应", "Fit"},
    Entry{"settingsFitStretchHint", "拉伸模式：图片填满整个屏幕，可能变形",
          "Stretch: the picture fills the whole screen and may look distorted."},
    Entry{"settingsFitAdaptiveHint", "自适应模式：按原始比例显示，可能有黑边",
          "Fit: the picture keeps its proportions and may leave black bars."},
    Entry{"settingsChoosePicture", "选择背景图片", "Choose Background Picture"},
    Entry{"settingsChangePicture", "更换背景图片", "Change Background Picture"},
    Entry{"settingsRandomGame", "随机游戏", "Random Game"},
    Entry{"settingsLinkFailed", "无法打开链接：%1", "Cannot open the link: %1"},
    Entry{"settingsSelected", "已选择", "Selected"},
    Entry{"colorPickerTitle", "选择图标底色", "Choose Icon Color"},
    Entry{"colorPickerOk", "确定", "OK"},
    Entry{"themeDefault", "默认", "Default"},
    Entry{"themeLight", "亮白", "Light"},
    Entry{"themeDark", "暗黑", "Dark"},
    Entry{"themeWarm", "暖阳", "Warm"},
    Entry{"themeCool", "清凉", "Cool"},
    Entry{"themeCustomColor", "自定义色", "Custom"},
    Entry{"themeSunset", "日落", "Sunset"},
    Entry{"themeOcean", "海洋", "Ocean"},
    Entry{"themeForest", "森林", "Forest"},
    Entry{"themeLavender", "薰衣草", "Lavender"},
    Entry{"themeCherry", "樱花", "Sakura"},
    Entry{"themeMidnight", "午夜", "Midnight"},
    Entry{"themeAurora", "极光", "Aurora"},
    Entry{"themeGalaxy", "星系", "Galaxy"},
    Entry{"themeGlass", "玻璃", "Glass"},
    Entry{"themeFluid", "流体", "Fluid"},
    Entry{"themeStars", "星空", "Starry Sky"},
    Entry{"pictureFilter", "图片 (*.bmp *.gif *.jpeg *.jpg *.png)", "Pictures (*.bmp *.gif *.jpeg *.jpg *.png)"},
    Entry{"pictureFileMissing", "图片文件不存在", "The picture file does not exist"},
    Entry{"pictureReadFailed", "无法读取图片文件：%1", "Cannot read the picture file: %1"},
    Entry{"pictureRefused", "无法使用这张图片：%1", "Cannot use this picture: %1"},
    Entry{"pictureSizeUnknown", "无法识别图片尺寸", "its size cannot be read"},
    Entry{"pictureTooLarge", "图片尺寸过大（%1x%2）", "it is too large (%1x%2)"},
    Entry{"pictureNotRecognised", "不是可识别的图片", "its format is not supported"},
    Entry{"pictureDamaged", "图片已损坏或无法解码", "it is damaged or cannot be decoded"},
    Entry{"aspectWarningTitle", "图片比例差异较大", "Unusual Proportions"},
    Entry{"aspectWarningText",
          "图片分辨率 %1x%2，屏幕 %3x%4，显示时可能严重变形。\n\n建议使用比例相近的图片。是否仍要使用？",
          "The picture is %1x%2 and the screen %3x%4, so it may look badly distorted.\n\n"
          "A picture of similar proportions works best. Use it anyway?"},
    Entry{"aspectWarningUse", "仍然使用", "Use Anyway"},
    Entry{"dataManagerIntro", "管理应用数据和游戏存档", "Manage app data and game saves"},
    Entry{"dataManagerContents", "包含内容：", "Includes:"},
    Entry{"dataManagerContentSettings", "• 应用设置和偏好", "• App settings and preferences"},
    Entry{"dataManagerContentProgress", "• 游戏进度存档（自动保存）", "• Game progress (saved automatically)"},
    Entry{"dataManagerContentNotes", "• 游戏便签", "• Game notes"},
    Entry{"dataManagerContentFavorites", "• 收藏列表", "• Favorites"},
    Entry{"dataManagerExportOptions", "导出选项：", "Export options:"},
    Entry{"dataManagerPlainExport", "明文导出", "Plain Export"},
    Entry{"dataManagerPlainExportLine", "不加密，可直接阅读", "Not encrypted, readable"},
    Entry{"dataManagerObfuscatedExport", "混淆导出", "Obfuscated Export"},
    Entry{"dataManagerObfuscatedExportLine", "简单加密处理", "Lightly encrypted"},
    Entry{"dataManagerIncludePicture", "包含自定义背景图片", "Include the custom background picture"},
    Entry{"dataManagerIrreversible", "⚠️ 加载/重置操作不可撤销，请谨慎操作",
          "⚠️ Loading and resetting cannot be undone."},
    Entry{"dataManagerReset", "重置", "Reset"},
    Entry{"saveFileFilter", "Mosslight存档文件 (*.mox)", "Mosslight save files (*.mox)"},
    Entry{"dataExporting", "正在导出数据…", "Exporting data…"},
    Entry{"dataExportTitle", "保存数据存档", "Save Data File"},
    Entry{"dataExportNotWritable", "保存失败：存储权限不足或目录不可写",
          "Save failed: no permission, or the folder is not writable"},
    Entry{"dataExportDoneObfuscated", "数据保存成功（已混淆）", "Data saved (obfuscated)"},
    Entry{"dataExportDonePlain", "数据保存成功（明文）", "Data saved (plain text)"},
    Entry{"dataExportFailed", "保存失败: %1", "Save failed: %1"},
    Entry{"dataImportTitle", "选择数据存档", "Choose Data File"},
    Entry{"dataLoading", "正在加载数据…", "Loading data…"},
    Entry{"dataFileEmpty", "文件内容为空", "The file is empty"},
    Entry{"dataLoadFailed", "加载失败: %1", "Load failed: %1"},
    Entry{"dataLoadDone", "数据加载成功，部分设置将在重启后生效",
          "Data loaded. Some settings take effect after a restart."},
    Entry{"resetConfirmTitle", "确认重置", "Reset All Data?"},
    Entry{"resetConfirmText",
          "此操作将清除所有应用数据，包括：\n\n• 所有设置和偏好\n• 所有游戏存档\n• 所有便签\n• 收藏列表\n\n"
          "此操作不可撤销，确定要继续吗？",
          "This clears all app data, including:\n\n• All settings and preferences\n• All game saves\n"
          "• All notes\n• Favorites\n\nThis cannot be undone. Continue?"},
    Entry{"resetConfirmButton", "确定重置", "Reset"},
    Entry{"resetFailed", "重置失败: %1", "Reset failed: %1"},
    Entry{"historyDamagedKept", "游戏记录已损坏，无法读取；原内容已保存到 %1", "The play history could not be read; it was kept in %1"},
    Entry{"historyDamagedLeft", "游戏记录已损坏，无法读取；本次运行不会覆盖它", "The play history could not be read; this run leaves it untouched"},
    Entry{"moxFileMissing", "存档文件不存在", "The save file does not exist"},
    Entry{"moxImporting", "正在导入存档…", "Importing save file…"},
    Entry{"moxFileEmpty", "存档文件内容为空", "The save file is empty"},
    Entry{"moxFileDamaged", "存档文件已损坏或格式错误", "The save file is damaged or in the wrong format"},
    Entry{"moxImportTitle", "导入存档", "Import Save File"},
    Entry{"moxImportQuestion", "检测到MOX存档文件，是否导入？\n\n此操作将替换当前所有数据。",
          "Import this MOX save file?\n\nThis replaces all current data."},
    Entry{"moxImportButton", "导入", "Import"},
    Entry{"moxDataInvalid", "存档数据格式无效", "The save data is not valid"},
    Entry{"moxImportError", "导入失败: %1", "Import failed: %1"},
    Entry{"moxImportDone", "存档导入成功，部分设置将在重启后生效",
          "Save file imported. Some settings take effect after a restart."},
    Entry{"storeFailureTitle", "无法读取设置", "Cannot Read Settings"},
    Entry{"storeFailureText",
          "设置文件无法打开：\n%1\n\n原因：%2\n\n程序将使用默认设置运行，本次运行中的更改不会被保存。"
          "该文件不会被修改或删除。",
          "The settings file cannot be opened:\n%1\n\nReason: %2\n\nMosslight runs with the default "
          "settings, and changes made in this session will not be saved. The file is left as it is."},
    Entry{"storeFailureOk", "确定", "OK"},
    Entry{"crashTitle", "应用发生错误", "Something Went Wrong"},
    Entry{"crashErrorCaption", "错误信息:", "Error:"},
    Entry{"crashStackCaption", "堆栈摘要:", "Stack trace:"},
    Entry{"crashStackName", "堆栈摘要", "Stack trace"},
    Entry{"crashCopy", "复制错误信息", "Copy Error Details"},
    Entry{"crashCopied", "已复制到剪贴板", "Copied to clipboard"},
    Entry{"crashQuit", "退出应用", "Quit Mosslight"},
    Entry{"crashReport", "错误: %1\n\n堆栈:\n%2", "Error: %1\n\nStack trace:\n%2"},
    Entry{"exitConfirmTitle", "退出应用", "Quit Mosslight"},
    Entry{"exitConfirmQuestion", "确定要退出应用吗？", "Are you sure you want to quit?"},
    Entry{"exitConfirmQuit", "退出", "Quit"},

    // Game categories.
    Entry{"categoryAll", "全部", "All"},
    Entry{"categoryPuzzle", "益智", "Puzzle"},
    Entry{"categoryEliminate", "消除", "Match"},
    Entry{"categoryShoot", "射击", "Shooting"},
    Entry{"categoryCard", "棋牌", "Tabletop"},
    Entry{"categoryCasual", "休闲", "Casual"},
    Entry{"categoryAction", "动作", "Action"},
    Entry{"categoryClassic", "经典", "Classic"},
    Entry{"categoryOnline", "在线", "Online"},
    Entry{"categoryOnlineSingle", "单款游戏", "Single Games"},
    Entry{"categoryOnlinePlatform", "游戏平台", "Game Portals"},
    Entry{"categoryOnlineRetro", "怀旧游戏合集", "Retro Collections"},
};
// clang-format on

using Table = QHash<QString, QString>;

// Language code -> (key -> text), built once from kTexts.
const QHash<QString, Table>& tables() {
    // The lambda runs once, on the first call, and the language guarantees this even when several
    // threads arrive together. Afterwards the hashes are const, so lookups from different threads
    // do not disturb each other. The cost of decoding the whole table therefore falls on the first
    // text that is asked for.
    static const QHash<QString, Table> result = [] {
        Table zh, en;
        for (const Entry& entry : kTexts) {
            // Decoded once per row and used for both hashes; QString shares its data between
            // copies, so the characters are stored a single time.
            const QString key = QString::fromLatin1(entry.key);
            // insert() replaces an existing value, so if a key stood in two rows, the later row
            // would win in both languages, without a message.
            zh.insert(key, QString::fromUtf8(entry.zh));
            en.insert(key, QString::fromUtf8(entry.en));
        }
        // These codes must equal those languageOf() returns and the "zh" that t() falls back to.
        // Putting the two tables in the outer hash copies no texts, because QHash shares its data
        // until one side is changed.
        return QHash<QString, Table>{{QStringLiteral("zh"), zh}, {QStringLiteral("en"), en}};
    }();
    return result;
}

} // namespace

// Has an answer for every key. With "en" set, "close" gives "Close"; with a code that has no
// table, such as "fr", it gives the Chinese "关闭"; and a key that is in no row, such as "nope",
// comes back as "nope". The result is a string of its own, so the caller may change it or fill its
// markers without touching the table.
QString AppLocale::t(const QString& key) {
    const auto& all = tables();
    // constFind() tells an unknown language apart from a known one; operator[] would give an empty
    // table for both a missing and an empty entry.
    const auto current = all.constFind(currentLanguage);
    if (current != all.constEnd()) {
        const auto text = current->constFind(key);
        // What counts is whether the key is there, not whether its text has content: an empty
        // English text would be returned as it is, without the Chinese one taking its place.
        if (text != current->constEnd()) return *text;
    }
    // On a const hash operator[] returns a value, not a reference into the hash. Binding it to a
    // const reference keeps that copy alive until the function ends, which the iterator below
    // depends on. The copy is cheap, since it shares its data with the stored table.
    const Table& zh = all[QStringLiteral("zh")];
    const auto fallback = zh.constFind(key);
    // Returning the key makes a missing text visible on screen instead of leaving a blank label.
    // When the current language is already Chinese, this second search repeats the first one,
    // which costs time only for missing keys.
    return fallback != zh.constEnd() ? *fallback : key;
}

// Looks at the language alone and ignores script and territory, so en_US and en_GB both give "en".
// Whatever is not English gives "zh", for instance de_DE and also the "C" locale. The result is
// thus one of the two codes tables() knows, and can be assigned to currentLanguage without a
// further check.
QString AppLocale::languageOf(const QLocale& locale) {
    // QLocale already maps deprecated ISO 639 codes onto their current ones.
    return locale.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("zh");
}

// Overwrites currentLanguage without looking at its old value, so a language chosen by the user
// has to be assigned after this call, not before. The system is asked once per call; a later
// change of its settings has no effect until the next call.
void AppLocale::detect() {
    // The list is in order of preference, and only its first entry is used. With French first and
    // English second the result is "zh", although English is on the list.
    const QStringList preferred = QLocale::system().uiLanguages();
    // The check for an empty list is needed because first() must not be called on one; the system
    // locale's own language then decides. Otherwise the entry is a name such as "en-US", which
    // QLocale parses with a hyphen as well as with an underscore. A name it cannot parse becomes
    // the "C" locale, and so "zh".
    currentLanguage = languageOf(preferred.isEmpty() ? QLocale::system() : QLocale(preferred.first()));
}

// Lists the keys in the order of the rows, as a new list at each call. It reads kTexts and not the
// hashes, because QHash has no fixed order and would have merged repeated keys; here a key that
// stood in two rows would appear twice. Calling it does not build the tables.
QStringList AppLocale::keys() {
    QStringList result;
    for (const Entry& entry : kTexts)
        result.append(QString::fromLatin1(entry.key));
    return result;
}
