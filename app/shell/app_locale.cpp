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

    // Settings, data manager, save files, start-up notices, crash dialog.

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
