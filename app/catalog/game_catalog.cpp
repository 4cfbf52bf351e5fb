/*
 * Holds the game list and answers questions about it: which games exist, which categories there
 * are, and which games pass the current filter. Games come from two places, a fixed catalog built
 * once and a replaceable list of added entries, and lookups and filtering go through the fixed one
 * first. Filtering joins a category test with a name test, and a game has to pass both. Category
 * labels and display names are worked out on each call from the current language, so they follow a
 * language change without any rebuilding.
 */
#include "catalog/game_catalog.h"

#include "shell/app_locale.h"

#include <array>

namespace {

// The values are matched to the fields of Game by position, so their order has to follow its
// declaration. Online games all share the category "online"; their finer group goes into
// subCategory, and the place that holds the icon path of a local game stays empty.
Game online(const char* name, const char* englishName, const char* url, const char* id,
            const char* subCategory) {
    return Game{QString::fromUtf8(name),        QString::fromUtf8(url),
                QStringLiteral("online"),       true,
                QString::fromUtf8(id),          std::nullopt,
                QString::fromUtf8(subCategory), QString::fromUtf8(englishName)};
}

// Local game number n: its page and icon lie in games/gamemore/<n>/. The English name is the title
// the game's own start screen shows in English.
Game local(int n, const char* name, const char* englishName, const char* category) {
    // Page, icon and id all derive from the number: 7 gives games/gamemore/7/index.html,
    // games/gamemore/7/icon.png and "game_7". Renumbering a game therefore changes its id, and
    // favourites or recent games stored under the old id would no longer find it.
    const QString folder = QStringLiteral("games/gamemore/%1/").arg(n);
    return Game{QString::fromUtf8(name),
                folder + QStringLiteral("index.html"),
                QString::fromUtf8(category),
                false,
                QStringLiteral("game_%1").arg(n),
                folder + QStringLiteral("icon.png"),
                std::nullopt,
                QString::fromUtf8(englishName)};
}

// Read afresh on each call, so a language switch takes effect with the next name shown.
bool isEnglish() {
    return AppLocale::currentLanguage == QLatin1String("en");
}

} // namespace

// Built on the first call and never changed afterwards, so references and pointers to its games
// stay valid until the program ends. The order of the entries is the order in which filterGames
// and the favourites dialog list them.
const QList<Game>& gameCatalog() {
    // Each id has to be unique, because findGameById stops at the first match. The address need
    // not be: "web_mc" and "minecraft_classic" open the same page. The numbers of local games are
    // not positions in the list, as 4 and 24 are not used.
    static const QList<Game> catalog{
        online("网页MC", "Minecraft Web", "https://classic.minecraft.net/", "web_mc", "online_single"),
        online("太空杀", "Space Kill", "https://tks.163.com/", "tai_kong_sha", "online_single"),
        online("1v1 LOL", "1v1 LOL", "https://1v1.lol/", "1v1_lol", "online_single"),
        online("YORG.io", "YORG.io", "https://yorg.io/", "yorg_io", "online_single"),
        online("俄罗斯方块", "Tetris", "https://tetris.com/play-tetris", "tetris_online", "online_single"),
        online("Mikutap", "Mikutap", "https://aidn.jp/mikutap/", "mikutap", "online_single"),
        online("ZType打字射击", "ZType", "https://zty.pe/", "ztype", "online_single"),
        online("Slither.io贪吃蛇", "Slither.io", "https://slither.io/", "slither_io", "online_single"),
        online("迷宫生成器", "Maze Generator", "https://www.mazegenerator.net/", "maze_generator",
               "online_single"),
        online("我的世界网页版", "Minecraft Classic", "https://classic.minecraft.net/", "minecraft_classic",
               "online_single"),
        online("红警2网页版", "Red Alert 2 Web", "https://www.ra2web.com/", "red_alert_2", "online_single"),
        online("CS1.6网页版", "CS 1.6 Web", "https://play-cs.com/", "cs16_web", "online_single"),
        online("植物大战僵尸网页版", "Plants vs. Zombies Web",
               "https://www.ea.com/ea-studios/popcap/plants-vs-zombies", "pvz_web", "online_single"),
        online("水果忍者网页版", "Fruit Ninja Web", "https://fruitninja.com/", "fruit_ninja",
               "online_single"),
        online("永不言弃", "Give Up", "https://armorgames.com/give-up-game/18089", "give_up",
               "online_single"),
        online("扫雷", "Minesweeper Online", "https://minesweeper.online/cn/", "minesweeper",
               "online_single"),
        online("维京战争在线", "Viking Wars Online", "https://vikingwars.io/", "viking_war_online",
               "online_single"),
        online("是男人就坚持20秒", "Survive 20 Seconds", "https://www.4399.com/flash/1581.htm", "nanren20",
               "online_single"),
        online("Emoji大战", "Emoji Battle", "https://emojibattle.io/", "emoji_battle", "online_single"),
        online("红毯竞速", "Red Carpet Rush", "https://www.crazygames.com/game/red-carpet-rush", "red_carpet",
               "online_single"),
        online("害虫游戏", "Smash the Bugs", "https://www.crazygames.com/game/smash-the-bugs", "smash_bugs",
               "online_single"),
        online("HexGL赛车", "HexGL", "https://hexgl.bkcore.com/play/", "hexgl", "online_single"),
        online("CrazyGames", "CrazyGames", "https://www.crazygames.com/", "crazygames", "online_platform"),
        online("小霸王游戏机", "Subor Game Console", "https://www.yikm.net/", "xiaobawang",
               "online_platform"),
        online("网易云游戏", "NetEase Cloud Gaming", "https://cg.163.com/", "netease_cloud_game",
               "online_platform"),
        online("PlayOK棋牌", "PlayOK", "https://www.playok.com/zh/", "playok", "online_platform"),
        online("itch.io独立游戏", "itch.io Indie Games", "https://itch.io/games/platform-web", "itch_io",
               "online_platform"),
        online("Poki宝玩", "Poki", "https://poki.com/zh", "poki", "online_platform"),
        online("Y8游戏", "Y8 Games", "https://www.y8.com/", "y8", "online_platform"),
        online("Friv", "Friv", "https://www.friv.com/", "friv", "online_platform"),
        online("KHB Games", "KHB Games", "https://www.khbgames.com/", "khb_games", "online_platform"),
        online("Lagged", "Lagged", "https://lagged.com/", "lagged", "online_platform"),
        online("Newgrounds", "Newgrounds", "https://www.newgrounds.com/games", "newgrounds",
               "online_platform"),
        online("Paco Games", "Paco Games", "https://www.pacogames.com/", "paco_games", "online_platform"),
        online("益智游戏", "Games for the Brain", "https://www.gamesforthebrain.com/", "gamesforthebrain",
               "online_platform"),
        online("IO游戏平台", "IO Games", "https://iogames.space/", "io_games", "online_platform"),
        online("FC游戏合集", "NES Games", "https://www.yikm.net/nes", "fc_games", "online_retro"),
        online("DOS游戏合集", "DOS Games", "https://dos.zczc.cz/", "dos_games", "online_retro"),
        online("畅玩空间", "Play Space", "https://www.wo1wan.com/", "wo1wan", "online_retro"),
        local(1, "维京战争", "Viking War", "action"),
        local(2, "一个都不能死", "Nobody Falls", "puzzle"),
        local(3, "捕鱼", "Net Cannon", "casual"),
        local(5, "3D魔方", "3D Cube", "puzzle"),
        local(6, "青蛙吃苍蝇", "Frog and Flies", "casual"),
        local(7, "蜘蛛纸牌", "Spider Solitaire", "card"),
        local(8, "贪吃蛇", "Snake", "classic"),
        local(9, "水果消除", "Fruit Match", "eliminate"),
        local(10, "2048中文版", "2048 Chinese", "puzzle"),
        local(11, "大鱼吃小鱼", "Big Fish, Little Fish", "casual"),
        local(12, "飞机大战", "Star Fighter", "shoot"),
        local(13, "跑酷小游戏", "Rooftop Run", "action"),
        local(14, "贪吃蛇2.0", "Snake 2.0", "classic"),
        local(15, "射击鸭子", "Duck Gallery", "shoot"),
        local(16, "激流勇进", "White Water", "action"),
        local(17, "天天消消乐", "Daily Sweets", "eliminate"),
        local(18, "别踩白块经典", "Dark Keys Only", "puzzle"),
        local(19, "线条生存", "Line Survivor", "puzzle"),
        local(20, "打砖块射击", "Ball Stream", "shoot"),
        local(21, "保卫星球", "Planet Guard", "shoot"),
        local(22, "吃豆人", "Maze Muncher", "classic"),
        local(23, "开心消消乐", "Happy Faces", "eliminate"),
        local(25, "2048方块版", "2048 Blocks", "puzzle"),
        local(26, "看图猜词", "Picture Words", "puzzle"),
        local(27, "弹球打砖块", "Brick Breaker", "classic"),
        local(28, "小方块回家", "Block Goes Home", "puzzle"),
        local(29, "双人五子棋", "Gomoku for Two", "card"),
        local(30, "射箭小游戏", "Archery", "shoot"),
        local(31, "飞机大战2.0", "Sky Fighter 2.0", "shoot"),
        local(32, "简单闯关", "Little Quest", "action"),
        local(33, "重力球滚动", "Tilt Maze", "action"),
        local(34, "头像迷阵消除", "Portrait Maze", "eliminate"),
        local(35, "变色弹球", "Color Hop", "puzzle"),
        local(36, "最强眼力", "Sharp Eyes", "puzzle"),
        local(37, "俄罗斯方块", "Falling Blocks", "classic"),
        local(38, "双人五子棋2.0", "Gomoku 2.0", "card"),
        local(39, "小人推箱子", "Crate Pusher", "puzzle"),
        local(40, "经典扫雷", "Minesweeper", "puzzle"),
        local(41, "英雄宝石消消乐", "Gem Hero", "eliminate"),
        local(42, "赛车游戏", "Road Racer", "action"),
        local(43, "大家来找茬", "Spot the Changes", "puzzle"),
        local(44, "经典扫雷2.0", "Hex Minesweeper", "puzzle"),
        local(45, "锅打灰太狼", "Pan the Grey Wolf", "action"),
        local(46, "3D飞机躲避", "Tunnel Flight 3D", "shoot"),
        local(47, "兔子吃月饼", "Rabbit and Mooncakes", "casual"),
        local(48, "接金币", "Coin Catcher", "casual"),
        local(49, "灌篮高手", "Hoop Shot", "action"),
        local(50, "疯狂打企鹅", "Penguin Bat", "action"),
        local(51, "吃月饼大赛", "Mooncake Eating Contest", "casual"),
        local(52, "坦克大战", "Tank Battle", "shoot"),
        local(53, "图像之谜拼图", "Picture Slide", "puzzle"),
        local(54, "消除QQ表情", "Face Link", "eliminate"),
        local(55, "飞机躲避", "Bullet Dodge", "shoot"),
        local(56, "3D熊出没", "Bear Run 3D", "action"),
        local(57, "3D拼图魔方", "Pocket Cube 3D", "puzzle"),
        local(58, "3D拳王拳击", "Ring King 3D", "action"),
        local(59, "围住神经猫", "Trap the Cat", "puzzle"),
        local(60, "2048军旗版", "2048 Army Ranks", "puzzle"),
        local(61, "打地鼠", "Whack the Moles", "casual"),
        local(62, "驴子跳跳", "Donkey Hop", "action"),
        local(63, "压扁像素小鸟", "Squash the Pixel Birds", "classic"),
        local(64, "像素小鸟飞行", "Pixel Bird", "action"),
        local(65, "中国象棋", "Xiangqi", "card"),
        local(66, "经典飞机大战", "Classic Plane Fight", "shoot"),
        local(67, "简约打地鼠", "Simple Moles", "casual"),
        local(68, "切积木", "Slice Stack", "puzzle"),
        local(69, "见缝插口红", "Lipstick Throw", "casual"),
        local(70, "记忆小游戏", "Echo Pads", "puzzle"),
        local(71, "看图猜词2.0", "Picture Quiz 2.0", "puzzle"),
        local(72, "萝卜载兔子飞行", "Carrot Rocket Rabbit", "action"),
        local(73, "16宫格翻牌匹配", "Sixteen Cards", "puzzle"),
        local(74, "一笔连珠", "One Stroke Pearls", "puzzle"),
        local(75, "森林协奏曲", "Forest Concert", "casual"),
        local(76, "斗地主", "Dou Dizhu", "card"),
        local(77, "飞机加减速", "Throttle Through", "shoot"),
        local(78, "响应式翻牌", "Growing Cards", "puzzle"),
        local(79, "天降红包雨", "Red Envelope Rain", "casual"),
        local(80, "健康消消乐", "Healthy Match", "eliminate"),
    };
    return catalog;
}

namespace {
// The single home of the added games, created on first use. The changeable reference stays inside
// this file; other code goes through setAddedGameEntries and the read-only addedGameEntries.
QList<Game>& addedEntries() {
    static QList<Game> games;
    return games;
}
} // namespace

// Whether the category of the player's own games appears depends on the added entries at the
// moment of the call, so a list fetched earlier can be out of date after setAddedGameEntries.
QList<CategoryInfo> categoryList() {
    return categoryList(!addedGameEntries().isEmpty());
}

QList<CategoryInfo> categoryList(bool withOwnGames) {
    // One fixed category. The label is a translation key rather than text, and a null parent marks
    // a top-level category.
    struct Row {
        const char* id;
        const char* labelKey;
        const char* parent;
    };
    // The ids have to match the category and subCategory texts in the catalog above, since the
    // filter compares them literally. The empty id stands for all games.
    static constexpr std::array kRows{
        Row{"", "categoryAll", nullptr},
        Row{"puzzle", "categoryPuzzle", nullptr},
        Row{"eliminate", "categoryEliminate", nullptr},
        Row{"shoot", "categoryShoot", nullptr},
        Row{"card", "categoryCard", nullptr},
        Row{"casual", "categoryCasual", nullptr},
        Row{"action", "categoryAction", nullptr},
        Row{"classic", "categoryClassic", nullptr},
        Row{"online", "categoryOnline", nullptr},
        Row{"online_single", "categoryOnlineSingle", "online"},
        Row{"online_platform", "categoryOnlinePlatform", "online"},
        Row{"online_retro", "categoryOnlineRetro", "online"},
    };
    // Built anew on each call because the labels are translated here; a stored copy would keep the
    // language it was made in.
    QList<CategoryInfo> list;
    list.reserve(int(kRows.size()));
    for (const Row& row : kRows)
        list.append({QString::fromLatin1(row.id), AppLocale::t(QString::fromLatin1(row.labelKey)),
                     row.parent ? std::optional<QString>(QString::fromLatin1(row.parent)) : std::nullopt});
    // The player's own games, after the local categories, only while there are any.
    if (withOwnGames)
        list.insert(9, CategoryInfo{QStringLiteral("mygames"),
                                    AppLocale::t(QStringLiteral("categoryMyGames")), std::nullopt});
    return list;
}

QString Game::displayName() const {
    // The English name is used only when the interface is English and the game has one; otherwise
    // the main name is shown.
    return isEnglish() && !englishName.isEmpty() ? englishName : name;
}

// Replaces the whole list instead of adding to it. Pointers that findGameById gave out to earlier
// added games are invalid afterwards, so callers should keep ids and look them up again.
void setAddedGameEntries(QList<Game> games) {
    addedEntries() = std::move(games);
}

const QList<Game>& addedGameEntries() {
    return addedEntries();
}

// Searches the fixed catalog first, so a built-in game wins over an added one with the same id. An
// unknown id gives null, which callers have to check. A pointer to an added game lasts only until
// the next setAddedGameEntries.
const Game* findGameById(const QString& id) {
    for (const Game& game : gameCatalog())
        if (game.id == id) return &game;
    for (const Game& game : addedEntries())
        if (game.id == id) return &game;
    return nullptr;
}

bool passesCategoryTest(const Game& game, const CatalogFilter& filter) {
    // In multi-select mode currentCategory plays no part, and an empty selection lets every game
    // through instead of none.
    if (filter.isMultiCategoryMode)
        return filter.selectedCategories.isEmpty() || filter.selectedCategories.contains(game.category);
    const QString& current = filter.currentCategory;
    if (current.isEmpty()) return true;
    if (current == QLatin1String("online")) return game.category == QLatin1String("online");
    // A group of online games is found through subCategory, because the category of its games is
    // just "online". With "online_retro" chosen, "dos_games" passes, while "poki" fails because
    // its group is "online_platform". A game without a group fails too, since an empty optional
    // equals no text.
    if (current.startsWith(QLatin1String("online_")))
        return game.category == QLatin1String("online") && game.subCategory == current;
    return game.category == current;
}

// Both sides are lowercased, so case does not matter, and both names are searched whatever the
// interface language. "SNAKE" becomes "snake" and finds game_8 through its English name "Snake",
// even while the Chinese name is on screen. An empty query passes every game.
bool passesNameTest(const Game& game, const QString& searchQuery) {
    if (searchQuery.isEmpty()) return true;
    const QString query = searchQuery.toLower();
    if (game.name.toLower().contains(query) || game.englishName.toLower().contains(query)) return true;
    // The name of its category, or of its group of online games, in the interface language.
    for (const CategoryInfo& info : categoryList()) {
        // The row for all games has an empty id and is skipped. An online game is tested against
        // two labels, that of "online" and that of its group, so searching for either label brings
        // it up. The ids are compared first, so only the labels of matching rows are lowercased.
        if (!info.id.isEmpty() && (info.id == game.category || info.id == game.subCategory) &&
            info.label.toLower().contains(query))
            return true;
    }
    return false;
}

// Returns copies, built-in games first and added ones after them, each in the order of its own
// list. The result therefore stays valid when the added entries are replaced later.
QList<Game> filterGames(const CatalogFilter& filter) {
    QList<Game> result;
    // The cast gives both pointers the same const type; a braced list in a range-for needs
    // elements of one type, and addedEntries() returns a changeable list.
    for (const QList<Game>* games : {&gameCatalog(), static_cast<const QList<Game>*>(&addedEntries())})
        for (const Game& game : *games)
            if (passesCategoryTest(game, filter) && passesNameTest(game, filter.searchQuery))
                result.append(game);
    return result;
}

// A width exactly on a limit counts to the wider step: 599 gives 3 columns, 600 gives 4, 800 gives
// 5 and 1000 gives 6. The result never falls below 3, not even for a width of zero, so callers can
// divide by it.
int gridColumnCount(double windowWidth) {
    if (windowWidth < 600) return 3;
    if (windowWidth < 800) return 4;
    if (windowWidth < 1000) return 5;
    return 6;
}
