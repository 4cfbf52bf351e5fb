#include "catalog/game_catalog.h"

namespace {

Game online(const char* name, const char* url, const char* id, const char* subCategory) {
    return Game{QString::fromUtf8(name), QString::fromUtf8(url), QStringLiteral("online"),      true,
                QString::fromUtf8(id),   std::nullopt,           QString::fromUtf8(subCategory)};
}

// Local game number n: its page and icon lie in games/gamemore/<n>/.
Game local(int n, const char* name, const char* category) {
    const QString folder = QStringLiteral("games/gamemore/%1/").arg(n);
    return Game{QString::fromUtf8(name),
                folder + QStringLiteral("index.html"),
                QString::fromUtf8(category),
                false,
                QStringLiteral("game_%1").arg(n),
                folder + QStringLiteral("icon.png"),
                std::nullopt};
}

} // namespace

const QList<Game>& gameCatalog() {
    static const QList<Game> catalog{
        online("网页MC", "https://classic.minecraft.net/", "web_mc", "online_single"),
        online("太空杀", "https://tks.163.com/", "tai_kong_sha", "online_single"),
        online("1v1 LOL", "https://1v1.lol/", "1v1_lol", "online_single"),
        online("YORG.io", "https://yorg.io/", "yorg_io", "online_single"),
        online("俄罗斯方块", "https://tetris.com/play-tetris", "tetris_online", "online_single"),
        online("Mikutap", "https://aidn.jp/mikutap/", "mikutap", "online_single"),
        online("ZType打字射击", "https://zty.pe/", "ztype", "online_single"),
        online("Slither.io贪吃蛇", "https://slither.io/", "slither_io", "online_single"),
        online("迷宫生成器", "https://www.mazegenerator.net/", "maze_generator", "online_single"),
        online("我的世界网页版", "https://classic.minecraft.net/", "minecraft_classic", "online_single"),
        online("红警2网页版", "https://www.ra2web.com/", "red_alert_2", "online_single"),
        online("CS1.6网页版", "https://play-cs.com/", "cs16_web", "online_single"),
        online("植物大战僵尸网页版", "https://www.ea.com/ea-studios/popcap/plants-vs-zombies", "pvz_web",
               "online_single"),
        online("水果忍者网页版", "https://fruitninja.com/", "fruit_ninja", "online_single"),
        online("永不言弃", "https://armorgames.com/give-up-game/18089", "give_up", "online_single"),
        online("扫雷", "https://minesweeper.online/cn/", "minesweeper", "online_single"),
        online("维京战争在线", "https://vikingwars.io/", "viking_war_online", "online_single"),
        online("是男人就坚持20秒", "https://www.4399.com/flash/1581.htm", "nanren20", "online_single"),
        online("Emoji大战", "https://emojibattle.io/", "emoji_battle", "online_single"),
        online("红毯竞速", "https://www.crazygames.com/game/red-carpet-rush", "red_carpet", "online_single"),
        online("害虫游戏", "https://www.crazygames.com/game/smash-the-bugs", "smash_bugs", "online_single"),
        online("HexGL赛车", "https://hexgl.bkcore.com/play/", "hexgl", "online_single"),
        online("CrazyGames", "https://www.crazygames.com/", "crazygames", "online_platform"),
        online("小霸王游戏机", "https://www.yikm.net/", "xiaobawang", "online_platform"),
        online("网易云游戏", "https://cg.163.com/", "netease_cloud_game", "online_platform"),
        online("PlayOK棋牌", "https://www.playok.com/zh/", "playok", "online_platform"),
        online("itch.io独立游戏", "https://itch.io/games/platform-web", "itch_io", "online_platform"),
        online("Poki宝玩", "https://poki.com/zh", "poki", "online_platform"),
        online("Y8游戏", "https://www.y8.com/", "y8", "online_platform"),
        online("Friv", "https://www.friv.com/", "friv", "online_platform"),
        online("KHB Games", "https://www.khbgames.com/", "khb_games", "online_platform"),
        online("Lagged", "https://lagged.com/", "lagged", "online_platform"),
        online("Newgrounds", "https://www.newgrounds.com/games", "newgrounds", "online_platform"),
        online("Paco Games", "https://www.pacogames.com/", "paco_games", "online_platform"),
        online("益智游戏", "https://www.gamesforthebrain.com/", "gamesforthebrain", "online_platform"),
        online("IO游戏平台", "https://iogames.space/", "io_games", "online_platform"),
        online("FC游戏合集", "https://www.yikm.net/nes", "fc_games", "online_retro"),
        online("DOS游戏合集", "https://dos.zczc.cz/", "dos_games", "online_retro"),
        online("畅玩空间", "https://www.wo1wan.com/", "wo1wan", "online_retro"),
        local(1, "维京战争", "action"),
        local(2, "一个都不能死", "puzzle"),
        local(3, "捕鱼", "casual"),
        local(5, "3D魔方", "puzzle"),
        local(6, "青蛙吃苍蝇", "casual"),
        local(7, "蜘蛛纸牌", "card"),
        local(8, "贪吃蛇", "classic"),
        local(9, "水果消除", "eliminate"),
        local(10, "2048中文版", "puzzle"),
        local(11, "大鱼吃小鱼", "casual"),
        local(12, "飞机大战", "shoot"),
        local(13, "跑酷小游戏", "action"),
        local(14, "贪吃蛇2.0", "classic"),
        local(15, "射击鸭子", "shoot"),
        local(16, "激流勇进", "action"),
        local(17, "天天消消乐", "eliminate"),
        local(18, "别踩白块经典", "puzzle"),
        local(19, "线条生存", "puzzle"),
        local(20, "打砖块射击", "shoot"),
        local(21, "保卫星球", "shoot"),
        local(22, "吃豆人", "classic"),
        local(23, "开心消消乐", "eliminate"),
        local(25, "2048方块版", "puzzle"),
        local(26, "看图猜词", "puzzle"),
        local(27, "弹球打砖块", "classic"),
        local(28, "小方块回家", "puzzle"),
        local(29, "双人五子棋", "card"),
        local(30, "射箭小游戏", "shoot"),
        local(31, "飞机大战2.0", "shoot"),
        local(32, "简单闯关", "action"),
        local(33, "重力球滚动", "action"),
        local(34, "头像迷阵消除", "eliminate"),
        local(35, "变色弹球", "puzzle"),
        local(36, "最强眼力", "puzzle"),
        local(37, "俄罗斯方块", "classic"),
        local(38, "双人五子棋2.0", "card"),
        local(39, "小人推箱子", "puzzle"),
        local(40, "经典扫雷", "puzzle"),
        local(41, "英雄宝石消消乐", "eliminate"),
        local(42, "赛车游戏", "action"),
        local(43, "大家来找茬", "puzzle"),
        local(44, "经典扫雷2.0", "puzzle"),
        local(45, "锅打灰太狼", "action"),
        local(46, "3D飞机躲避", "shoot"),
        local(47, "兔子吃月饼", "casual"),
        local(48, "接金币", "casual"),
        local(49, "灌篮高手", "action"),
        local(50, "疯狂打企鹅", "action"),
        local(51, "吃月饼大赛", "casual"),
        local(52, "坦克大战", "shoot"),
        local(53, "图像之谜拼图", "puzzle"),
        local(54, "消除QQ表情", "eliminate"),
        local(55, "飞机躲避", "shoot"),
        local(56, "3D熊出没", "action"),
        local(57, "3D拼图魔方", "puzzle"),
        local(58, "3D拳王拳击", "action"),
        local(59, "围住神经猫", "puzzle"),
        local(60, "2048军旗版", "puzzle"),
        local(61, "打地鼠", "casual"),
        local(62, "驴子跳跳", "action"),
        local(63, "压扁像素小鸟", "classic"),
        local(64, "像素小鸟飞行", "action"),
        local(65, "中国象棋", "card"),
        local(66, "经典飞机大战", "shoot"),
        local(67, "简约打地鼠", "casual"),
        local(68, "切积木", "puzzle"),
        local(69, "见缝插口红", "casual"),
        local(70, "记忆小游戏", "puzzle"),
        local(71, "看图猜词2.0", "puzzle"),
        local(72, "萝卜载兔子飞行", "action"),
        local(73, "16宫格翻牌匹配", "puzzle"),
        local(74, "一笔连珠", "puzzle"),
        local(75, "森林协奏曲", "casual"),
        local(76, "斗地主", "card"),
        local(77, "飞机加减速", "shoot"),
        local(78, "响应式翻牌", "puzzle"),
        local(79, "天降红包雨", "casual"),
        local(80, "健康消消乐", "eliminate"),
    };
    return catalog;
}

const QList<CategoryInfo>& categoryList() {
    static const QList<CategoryInfo> list{
        {QString(), QStringLiteral("全部"), std::nullopt},
        {QStringLiteral("puzzle"), QStringLiteral("益智"), std::nullopt},
        {QStringLiteral("eliminate"), QStringLiteral("消除"), std::nullopt},
        {QStringLiteral("shoot"), QStringLiteral("射击"), std::nullopt},
        {QStringLiteral("card"), QStringLiteral("棋牌"), std::nullopt},
        {QStringLiteral("casual"), QStringLiteral("休闲"), std::nullopt},
        {QStringLiteral("action"), QStringLiteral("动作"), std::nullopt},
        {QStringLiteral("classic"), QStringLiteral("经典"), std::nullopt},
        {QStringLiteral("online"), QStringLiteral("在线"), std::nullopt},
        {QStringLiteral("online_single"), QStringLiteral("单款游戏"), QStringLiteral("online")},
        {QStringLiteral("online_platform"), QStringLiteral("游戏平台"), QStringLiteral("online")},
        {QStringLiteral("online_retro"), QStringLiteral("怀旧游戏合集"), QStringLiteral("online")},
    };
    return list;
}

const Game* findGameById(const QString& id) {
    for (const Game& game : gameCatalog())
        if (game.id == id) return &game;
    return nullptr;
}

bool passesCategoryTest(const Game& game, const CatalogFilter& filter) {
    if (filter.isMultiCategoryMode)
        return filter.selectedCategories.isEmpty() || filter.selectedCategories.contains(game.category);
    const QString& current = filter.currentCategory;
    if (current.isEmpty()) return true;
    if (current == QLatin1String("online")) return game.category == QLatin1String("online");
    if (current.startsWith(QLatin1String("online_")))
        return game.category == QLatin1String("online") && game.subCategory == current;
    return game.category == current;
}

bool passesNameTest(const Game& game, const QString& searchQuery) {
    return searchQuery.isEmpty() || game.name.toLower().contains(searchQuery.toLower());
}

QList<Game> filterGames(const CatalogFilter& filter) {
    QList<Game> result;
    for (const Game& game : gameCatalog())
        if (passesCategoryTest(game, filter) && passesNameTest(game, filter.searchQuery)) result.append(game);
    return result;
}

int gridColumnCount(double windowWidth) {
    if (windowWidth < 600) return 3;
    if (windowWidth < 800) return 4;
    if (windowWidth < 1000) return 5;
    return 6;
}
