// The pictures of 看图猜词2.0: animals, vehicles, places and things, drawn with canvas calls in
// a 200×200 box. Each entry: {zh, en, draw(ctx)}.

var Pictures71 = (function () {
    var PI = Math.PI;
    function circle(c, x, y, r, fill) { c.fillStyle = fill; c.beginPath(); c.arc(x, y, r, 0, PI * 2); c.fill(); }
    function ellipse(c, x, y, rx, ry, fill, rot) { c.fillStyle = fill; c.beginPath(); c.ellipse(x, y, rx, ry, rot || 0, 0, PI * 2); c.fill(); }
    function rect(c, x, y, w, h, fill) { c.fillStyle = fill; c.fillRect(x, y, w, h); }
    function poly(c, pts, fill) {
        c.fillStyle = fill; c.beginPath();
        for (var i = 0; i < pts.length; i += 2) c.lineTo(pts[i], pts[i + 1]);
        c.closePath(); c.fill();
    }
    function line(c, pts, width, stroke) {
        c.strokeStyle = stroke; c.lineWidth = width; c.lineCap = 'round'; c.lineJoin = 'round'; c.beginPath();
        for (var i = 0; i < pts.length; i += 2) c.lineTo(pts[i], pts[i + 1]);
        c.stroke();
    }
    function arc(c, x, y, r, a0, a1, width, stroke) { c.strokeStyle = stroke; c.lineWidth = width; c.lineCap = 'round'; c.beginPath(); c.arc(x, y, r, a0, a1); c.stroke(); }
    function eyes(c, x1, x2, y, r) { circle(c, x1, y, r, '#fff'); circle(c, x2, y, r, '#fff'); circle(c, x1 + 1, y, r * 0.5, '#222'); circle(c, x2 + 1, y, r * 0.5, '#222'); }

    return [
        {zh: '猫', en: 'Cat', draw: function (c) {
            poly(c, [48, 76, 60, 20, 92, 56], '#f4a261'); poly(c, [152, 76, 140, 20, 108, 56], '#f4a261');
            circle(c, 100, 100, 62, '#f4a261');
            eyes(c, 78, 122, 92, 10);
            poly(c, [92, 114, 108, 114, 100, 124], '#e76f51');
            line(c, [30, 112, 76, 118], 3, '#6d4c41'); line(c, [30, 130, 76, 124], 3, '#6d4c41');
            line(c, [170, 112, 124, 118], 3, '#6d4c41'); line(c, [170, 130, 124, 124], 3, '#6d4c41');
        }},
        {zh: '兔子', en: 'Rabbit', draw: function (c) {
            ellipse(c, 76, 50, 16, 46, '#f1f1f1'); ellipse(c, 124, 50, 16, 46, '#f1f1f1');
            ellipse(c, 76, 52, 7, 34, '#ffafcc'); ellipse(c, 124, 52, 7, 34, '#ffafcc');
            circle(c, 100, 124, 56, '#f1f1f1');
            circle(c, 80, 116, 7, '#222'); circle(c, 120, 116, 7, '#222');
            circle(c, 100, 136, 7, '#ff8fab');
            rect(c, 92, 146, 7, 12, '#fff'); rect(c, 101, 146, 7, 12, '#fff');
        }},
        {zh: '小猪', en: 'Pig', draw: function (c) {
            poly(c, [52, 62, 60, 26, 88, 52], '#ff8fab'); poly(c, [148, 62, 140, 26, 112, 52], '#ff8fab');
            circle(c, 100, 104, 64, '#ffb3c6');
            ellipse(c, 100, 122, 30, 22, '#ff8fab');
            ellipse(c, 90, 122, 5, 8, '#b23a48'); ellipse(c, 110, 122, 5, 8, '#b23a48');
            circle(c, 76, 86, 7, '#222'); circle(c, 124, 86, 7, '#222');
        }},
        {zh: '蜗牛', en: 'Snail', draw: function (c) {
            ellipse(c, 100, 160, 80, 16, '#90be6d');
            circle(c, 108, 110, 50, '#bc6c25');
            arc(c, 108, 110, 34, 0, PI * 1.6, 8, '#dda15e'); arc(c, 108, 110, 16, PI, PI * 2.6, 8, '#dda15e');
            line(c, [40, 154, 44, 110], 14, '#a3b18a');
            line(c, [40, 110, 30, 82], 4, '#a3b18a'); line(c, [46, 110, 54, 82], 4, '#a3b18a');
            circle(c, 30, 80, 5, '#222'); circle(c, 54, 80, 5, '#222');
        }},
        {zh: '蜜蜂', en: 'Bee', draw: function (c) {
            ellipse(c, 80, 58, 30, 22, 'rgba(190,230,255,0.9)', -0.5); ellipse(c, 122, 58, 30, 22, 'rgba(190,230,255,0.9)', 0.5);
            ellipse(c, 100, 112, 64, 44, '#ffd60a');
            rect(c, 78, 70, 14, 84, '#222'); rect(c, 108, 70, 14, 84, '#222');
            poly(c, [162, 112, 186, 106, 186, 118], '#222');
            circle(c, 54, 104, 7, '#222');
        }},
        {zh: '蝴蝶', en: 'Butterfly', draw: function (c) {
            ellipse(c, 62, 70, 42, 36, '#9b5de5', -0.4); ellipse(c, 138, 70, 42, 36, '#9b5de5', 0.4);
            ellipse(c, 68, 132, 30, 26, '#f15bb5', 0.4); ellipse(c, 132, 132, 30, 26, '#f15bb5', -0.4);
            circle(c, 60, 70, 12, '#fee440'); circle(c, 140, 70, 12, '#fee440');
            ellipse(c, 100, 100, 9, 52, '#3a0ca3');
            line(c, [96, 52, 80, 24], 3, '#3a0ca3'); line(c, [104, 52, 120, 24], 3, '#3a0ca3');
        }},
        {zh: '乌龟', en: 'Turtle', draw: function (c) {
            circle(c, 168, 116, 18, '#80b918');
            ellipse(c, 56, 150, 14, 10, '#80b918'); ellipse(c, 144, 150, 14, 10, '#80b918');
            c.fillStyle = '#386641'; c.beginPath(); c.arc(96, 136, 66, PI, 0); c.closePath(); c.fill();
            poly(c, [70, 104, 96, 88, 122, 104, 114, 128, 78, 128], '#6a994e');
            circle(c, 174, 112, 4, '#222');
        }},
        {zh: '青蛙', en: 'Frog', draw: function (c) {
            ellipse(c, 100, 128, 74, 50, '#52b788');
            circle(c, 66, 80, 24, '#52b788'); circle(c, 134, 80, 24, '#52b788');
            eyes(c, 66, 134, 78, 13);
            arc(c, 100, 120, 36, 0.15 * PI, 0.85 * PI, 5, '#1b4332');
            circle(c, 70, 140, 5, '#ff8fab'); circle(c, 130, 140, 5, '#ff8fab');
        }},
        {zh: '企鹅', en: 'Penguin', draw: function (c) {
            ellipse(c, 100, 110, 56, 78, '#22223b');
            ellipse(c, 100, 124, 38, 60, '#f8f9fa');
            eyes(c, 86, 114, 70, 8);
            poly(c, [92, 84, 108, 84, 100, 98], '#f77f00');
            ellipse(c, 80, 186, 16, 7, '#f77f00'); ellipse(c, 120, 186, 16, 7, '#f77f00');
        }},
        {zh: '猫头鹰', en: 'Owl', draw: function (c) {
            poly(c, [46, 60, 56, 22, 80, 50], '#7f5539'); poly(c, [154, 60, 144, 22, 120, 50], '#7f5539');
            ellipse(c, 100, 110, 62, 76, '#9c6644');
            ellipse(c, 100, 136, 40, 44, '#ede0d4');
            circle(c, 74, 82, 24, '#fff'); circle(c, 126, 82, 24, '#fff');
            circle(c, 74, 82, 11, '#222'); circle(c, 126, 82, 11, '#222');
            poly(c, [92, 100, 108, 100, 100, 116], '#f4a261');
        }},
        {zh: '蛇', en: 'Snake', draw: function (c) {
            line(c, [30, 160, 70, 130, 110, 160, 150, 130, 140, 90, 100, 70, 110, 46], 22, '#38b000');
            ellipse(c, 118, 40, 24, 16, '#38b000', -0.4);
            circle(c, 124, 34, 4, '#222');
            line(c, [140, 36, 156, 30], 3, '#d00000'); line(c, [156, 30, 162, 24], 2, '#d00000'); line(c, [156, 30, 164, 32], 2, '#d00000');
        }},
        {zh: '小鸟', en: 'Bird', draw: function (c) {
            line(c, [40, 170, 170, 170], 6, '#6d4c41');
            circle(c, 100, 110, 50, '#4cc9f0');
            ellipse(c, 88, 118, 30, 20, '#4895ef', 0.4);
            poly(c, [146, 102, 176, 110, 146, 118], '#ffb703');
            circle(c, 124, 96, 7, '#222');
            poly(c, [52, 100, 24, 86, 30, 116], '#4895ef');
            line(c, [92, 158, 92, 170], 4, '#ffb703'); line(c, [110, 158, 110, 170], 4, '#ffb703');
        }},
        {zh: '自行车', en: 'Bicycle', draw: function (c) {
            arc(c, 50, 130, 36, 0, PI * 2, 8, '#1d3557'); arc(c, 150, 130, 36, 0, PI * 2, 8, '#1d3557');
            line(c, [50, 130, 86, 80, 134, 80, 150, 130], 7, '#e63946');
            line(c, [86, 80, 100, 130, 134, 80], 7, '#e63946'); line(c, [100, 130, 50, 130], 7, '#e63946');
            line(c, [80, 66, 96, 66], 8, '#222'); line(c, [134, 80, 128, 58, 142, 54], 6, '#222');
        }},
        {zh: '飞机', en: 'Airplane', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#caf0f8');
            poly(c, [86, 100, 40, 40, 60, 40, 118, 100], '#ade8f4');
            poly(c, [86, 100, 40, 160, 60, 160, 118, 100], '#90e0ef');
            ellipse(c, 100, 100, 84, 18, '#f8f9fa');
            poly(c, [24, 100, 16, 68, 34, 68, 46, 96], '#e63946');
            circle(c, 160, 96, 6, '#0077b6'); circle(c, 140, 96, 6, '#0077b6'); circle(c, 120, 96, 6, '#0077b6');
        }},
        {zh: '火箭', en: 'Rocket', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#10002b');
            poly(c, [84, 154, 116, 154, 100, 196], '#ff9e00');
            poly(c, [70, 130, 56, 164, 82, 150], '#e63946'); poly(c, [130, 130, 144, 164, 118, 150], '#e63946');
            ellipse(c, 100, 100, 32, 64, '#e9ecef');
            poly(c, [72, 64, 100, 20, 128, 64], '#e63946');
            circle(c, 100, 92, 14, '#4cc9f0');
            circle(c, 30, 40, 3, '#fff'); circle(c, 170, 60, 3, '#fff'); circle(c, 40, 150, 2, '#fff');
        }},
        {zh: '火车', en: 'Train', draw: function (c) {
            line(c, [10, 176, 190, 176], 6, '#6d4c41');
            rect(c, 30, 90, 100, 66, '#2a9d8f'); rect(c, 110, 60, 62, 96, '#264653');
            rect(c, 122, 72, 38, 30, '#e9c46a');
            rect(c, 44, 60, 20, 32, '#264653');
            circle(c, 44, 46, 12, 'rgba(200,200,200,0.8)'); circle(c, 34, 28, 9, 'rgba(200,200,200,0.6)');
            circle(c, 58, 164, 16, '#222'); circle(c, 102, 164, 16, '#222'); circle(c, 148, 164, 16, '#222');
        }},
        {zh: '火山', en: 'Volcano', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#ffe8d6');
            circle(c, 90, 30, 18, '#8d99ae'); circle(c, 116, 22, 22, '#8d99ae'); circle(c, 104, 44, 16, '#adb5bd');
            poly(c, [10, 190, 76, 70, 124, 70, 190, 190], '#6f1d1b');
            poly(c, [76, 70, 124, 70, 118, 86, 106, 120, 96, 96, 86, 112], '#f77f00');
            ellipse(c, 100, 70, 26, 8, '#ffba08');
        }},
        {zh: '帐篷', en: 'Tent', draw: function (c) {
            rect(c, 0, 150, 200, 50, '#95d5b2');
            poly(c, [20, 160, 100, 40, 180, 160], '#f77f00');
            poly(c, [100, 40, 180, 160, 130, 160], '#d65a00');
            poly(c, [76, 160, 100, 98, 124, 160], '#3d2b1f');
            line(c, [100, 40, 100, 24], 4, '#555'); poly(c, [100, 24, 124, 30, 100, 36], '#e63946');
        }},
        {zh: '城堡', en: 'Castle', draw: function (c) {
            rect(c, 40, 80, 120, 100, '#adb5bd');
            rect(c, 20, 56, 40, 124, '#8d99ae'); rect(c, 140, 56, 40, 124, '#8d99ae');
            poly(c, [16, 58, 40, 18, 64, 58], '#3a86ff'); poly(c, [136, 58, 160, 18, 184, 58], '#3a86ff');
            for (var i = 0; i < 5; i++) rect(c, 44 + i * 24, 68, 14, 14, '#adb5bd');
            c.fillStyle = '#5c4033'; c.beginPath(); c.arc(100, 150, 20, PI, 0); c.lineTo(120, 180); c.lineTo(80, 180); c.closePath(); c.fill();
            rect(c, 30, 90, 12, 18, '#22223b'); rect(c, 158, 90, 12, 18, '#22223b');
        }},
        {zh: '灯塔', en: 'Lighthouse', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#03045e');
            poly(c, [100, 46, 200, 10, 200, 82], 'rgba(255,230,109,0.5)');
            rect(c, 0, 176, 200, 24, '#0077b6');
            poly(c, [76, 178, 86, 62, 114, 62, 124, 178], '#f8f9fa');
            poly(c, [80, 136, 83, 106, 117, 106, 120, 136], '#e63946');
            rect(c, 84, 40, 32, 24, '#ffe66d');
            poly(c, [80, 42, 100, 22, 120, 42], '#e63946');
        }},
        {zh: '仙人掌', en: 'Cactus', draw: function (c) {
            rect(c, 0, 160, 200, 40, '#f4d58d');
            Kit.fillRoundRect(c, 80, 30, 40, 140, 20, '#2d6a4f');
            Kit.fillRoundRect(c, 36, 70, 26, 60, 13, '#2d6a4f'); rect(c, 50, 114, 34, 18, '#2d6a4f');
            Kit.fillRoundRect(c, 138, 54, 26, 56, 13, '#2d6a4f'); rect(c, 116, 94, 34, 18, '#2d6a4f');
            circle(c, 100, 30, 10, '#ff70a6');
            rect(c, 70, 160, 60, 30, '#bc6c25');
        }},
        {zh: '吉他', en: 'Guitar', draw: function (c) {
            c.save(); c.translate(100, 100); c.rotate(PI / 5);
            rect(c, -8, -96, 16, 100, '#6f4518');
            rect(c, -13, -100, 26, 20, '#3d2b1f');
            circle(c, 0, 22, 40, '#e09f3e'); circle(c, 0, 66, 48, '#e09f3e');
            circle(c, 0, 34, 13, '#3d2b1f');
            rect(c, -18, 76, 36, 8, '#3d2b1f');
            c.restore();
        }},
        {zh: '铃铛', en: 'Bell', draw: function (c) {
            c.fillStyle = '#ffc300'; c.beginPath();
            c.moveTo(40, 150); c.quadraticCurveTo(56, 130, 58, 90); c.quadraticCurveTo(60, 40, 100, 40);
            c.quadraticCurveTo(140, 40, 142, 90); c.quadraticCurveTo(144, 130, 160, 150); c.closePath(); c.fill();
            rect(c, 34, 146, 132, 14, '#e09f00');
            circle(c, 100, 170, 14, '#e09f00');
            arc(c, 100, 34, 12, PI, 0, 6, '#e09f00');
            ellipse(c, 78, 86, 8, 22, 'rgba(255,255,255,0.5)', 0.2);
        }},
        {zh: '锚', en: 'Anchor', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#caf0f8');
            arc(c, 100, 40, 16, 0, PI * 2, 8, '#1d3557');
            line(c, [100, 56, 100, 170], 12, '#1d3557'); line(c, [66, 80, 134, 80], 10, '#1d3557');
            arc(c, 100, 110, 62, 0.15 * PI, 0.85 * PI, 12, '#1d3557');
            poly(c, [148, 136, 170, 120, 168, 148], '#1d3557'); poly(c, [52, 136, 30, 120, 32, 148], '#1d3557');
        }},
        {zh: '皇冠', en: 'Crown', draw: function (c) {
            poly(c, [30, 150, 24, 60, 66, 104, 100, 40, 134, 104, 176, 60, 170, 150], '#ffc300');
            rect(c, 30, 146, 140, 22, '#e09f00');
            circle(c, 24, 60, 9, '#ffc300'); circle(c, 100, 40, 10, '#ffc300'); circle(c, 176, 60, 9, '#ffc300');
            circle(c, 100, 120, 11, '#e63946'); circle(c, 62, 128, 8, '#3a86ff'); circle(c, 138, 128, 8, '#52b043');
        }},
        {zh: '汉堡', en: 'Burger', draw: function (c) {
            c.fillStyle = '#e09f3e'; c.beginPath(); c.arc(100, 96, 70, PI, 0); c.closePath(); c.fill();
            poly(c, [30, 100, 170, 100, 160, 114, 140, 104, 120, 116, 100, 104, 80, 116, 60, 104, 40, 114], '#70e000');
            rect(c, 32, 114, 136, 14, '#ffd60a');
            Kit.fillRoundRect(c, 28, 126, 144, 22, 10, '#6f1d1b');
            Kit.fillRoundRect(c, 32, 146, 136, 26, 12, '#e09f3e');
            ellipse(c, 76, 60, 5, 3, '#fff'); ellipse(c, 110, 50, 5, 3, '#fff'); ellipse(c, 136, 70, 5, 3, '#fff');
        }},
        {zh: '西瓜', en: 'Watermelon', draw: function (c) {
            c.fillStyle = '#2d6a4f'; c.beginPath(); c.arc(100, 70, 90, 0.1 * PI, 0.9 * PI); c.closePath(); c.fill();
            c.fillStyle = '#f1faee'; c.beginPath(); c.arc(100, 70, 80, 0.1 * PI, 0.9 * PI); c.closePath(); c.fill();
            c.fillStyle = '#ef233c'; c.beginPath(); c.arc(100, 70, 72, 0.1 * PI, 0.9 * PI); c.closePath(); c.fill();
            [[70, 110], [100, 120], [130, 110], [86, 96], [116, 96]].forEach(function (s) { ellipse(c, s[0], s[1], 4, 7, '#222'); });
        }},
        {zh: '下雨', en: 'Rain', draw: function (c) {
            circle(c, 70, 70, 32, '#8d99ae'); circle(c, 110, 56, 40, '#8d99ae'); circle(c, 146, 78, 28, '#8d99ae');
            rect(c, 62, 70, 96, 36, '#8d99ae');
            for (var i = 0; i < 6; i++) line(c, [64 + i * 16, 124 + (i % 2) * 14, 56 + i * 16, 148 + (i % 2) * 14], 5, '#4895ef');
        }},
        {zh: '鲸鱼', en: 'Whale', draw: function (c) {
            rect(c, 0, 150, 200, 50, '#48cae4');
            ellipse(c, 96, 116, 76, 44, '#1d3557');
            ellipse(c, 100, 132, 58, 22, '#a8dadc');
            poly(c, [164, 104, 196, 74, 190, 112, 198, 140], '#1d3557');
            circle(c, 50, 104, 6, '#fff'); circle(c, 51, 104, 3, '#222');
            line(c, [86, 70, 86, 40], 5, '#90e0ef'); line(c, [86, 44, 72, 28], 4, '#90e0ef'); line(c, [86, 44, 100, 28], 4, '#90e0ef');
        }},
        {zh: '瓢虫', en: 'Ladybug', draw: function (c) {
            circle(c, 100, 60, 26, '#222');
            circle(c, 100, 116, 62, '#e63946');
            line(c, [100, 56, 100, 178], 5, '#222');
            [[72, 92], [128, 92], [66, 130], [134, 130], [84, 160], [116, 160]].forEach(function (s) { circle(c, s[0], s[1], 10, '#222'); });
            line(c, [88, 40, 76, 18], 4, '#222'); line(c, [112, 40, 124, 18], 4, '#222');
            circle(c, 90, 54, 5, '#fff'); circle(c, 110, 54, 5, '#fff');
        }},
        {zh: '鸭子', en: 'Duck', draw: function (c) {
            rect(c, 0, 160, 200, 40, '#90e0ef');
            ellipse(c, 104, 130, 66, 36, '#ffd60a');
            circle(c, 60, 82, 32, '#ffd60a');
            poly(c, [30, 80, 6, 90, 30, 96], '#f77f00');
            circle(c, 54, 74, 6, '#222');
            ellipse(c, 118, 124, 30, 16, '#f4c20d', -0.3);
            poly(c, [166, 118, 190, 100, 180, 130], '#ffd60a');
        }},
        {zh: '老鼠', en: 'Mouse', draw: function (c) {
            circle(c, 58, 56, 28, '#adb5bd'); circle(c, 142, 56, 28, '#adb5bd');
            circle(c, 58, 56, 16, '#ffafcc'); circle(c, 142, 56, 16, '#ffafcc');
            ellipse(c, 100, 110, 58, 52, '#adb5bd');
            circle(c, 80, 100, 7, '#222'); circle(c, 120, 100, 7, '#222');
            circle(c, 100, 128, 8, '#ff8fab');
            line(c, [40, 124, 84, 130], 2, '#495057'); line(c, [160, 124, 116, 130], 2, '#495057');
            line(c, [40, 140, 84, 134], 2, '#495057'); line(c, [160, 140, 116, 134], 2, '#495057');
        }},
        {zh: '公交车', en: 'Bus', draw: function (c) {
            Kit.fillRoundRect(c, 14, 50, 172, 104, 16, '#ffb703');
            for (var i = 0; i < 4; i++) Kit.fillRoundRect(c, 26 + i * 40, 64, 32, 34, 5, '#bde0fe');
            rect(c, 14, 112, 172, 8, '#fb8500');
            circle(c, 52, 156, 18, '#222'); circle(c, 148, 156, 18, '#222');
            circle(c, 52, 156, 7, '#adb5bd'); circle(c, 148, 156, 7, '#adb5bd');
            circle(c, 178, 132, 6, '#fff3b0');
        }},
        {zh: '潜水艇', en: 'Submarine', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#0077b6');
            ellipse(c, 100, 118, 80, 34, '#ffd60a');
            Kit.fillRoundRect(c, 80, 62, 44, 30, 8, '#ffd60a');
            line(c, [104, 62, 104, 40, 122, 40], 6, '#f4a261');
            [[62, 116], [100, 116], [138, 116]].forEach(function (s) { circle(c, s[0], s[1], 11, '#90e0ef'); });
            poly(c, [20, 118, 6, 96, 6, 140], '#f4a261');
            circle(c, 160, 60, 6, 'rgba(255,255,255,0.6)'); circle(c, 150, 40, 4, 'rgba(255,255,255,0.6)');
        }},
        {zh: '风车', en: 'Windmill', draw: function (c) {
            rect(c, 0, 170, 200, 30, '#80b918');
            poly(c, [78, 172, 88, 84, 112, 84, 122, 172], '#e9c46a');
            rect(c, 92, 140, 16, 32, '#8d5524');
            poly(c, [100, 84, 100, 10, 112, 16, 106, 84], '#6c757d');
            poly(c, [100, 84, 174, 84, 168, 96, 100, 90], '#6c757d');
            poly(c, [100, 84, 100, 158, 88, 152, 94, 84], '#6c757d');
            poly(c, [100, 84, 26, 84, 32, 72, 100, 78], '#6c757d');
            circle(c, 100, 84, 8, '#343a40');
        }},
        {zh: '金字塔', en: 'Pyramid', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#caf0f8');
            circle(c, 160, 40, 18, '#ffd166');
            rect(c, 0, 160, 200, 40, '#e9c46a');
            poly(c, [20, 164, 100, 44, 180, 164], '#d4a373');
            poly(c, [100, 44, 180, 164, 130, 164], '#bc8a5f');
            for (var i = 1; i < 5; i++) line(c, [100 - i * 16, 44 + i * 24, 100 + i * 16, 44 + i * 24], 2, '#a47148');
        }},
        {zh: '冰屋', en: 'Igloo', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#1d3557');
            rect(c, 0, 150, 200, 50, '#f1faee');
            c.fillStyle = '#e3f2fd'; c.beginPath(); c.arc(100, 152, 72, PI, 0); c.closePath(); c.fill();
            c.fillStyle = '#457b9d'; c.beginPath(); c.arc(100, 152, 24, PI, 0); c.closePath(); c.fill();
            arc(c, 100, 152, 48, PI, 2 * PI, 2, '#a8dadc'); arc(c, 100, 152, 62, PI * 1.1, PI * 1.9, 2, '#a8dadc');
            circle(c, 40, 40, 3, '#fff'); circle(c, 150, 30, 3, '#fff'); circle(c, 170, 70, 2, '#fff');
        }},
        {zh: '鼓', en: 'Drum', draw: function (c) {
            ellipse(c, 100, 150, 70, 22, '#9d0208');
            rect(c, 30, 72, 140, 78, '#d00000');
            ellipse(c, 100, 72, 70, 22, '#f8f9fa');
            for (var i = 0; i < 5; i++) line(c, [36 + i * 32, 80, 52 + i * 32, 150], 4, '#ffd60a');
            line(c, [60, 60, 14, 14], 6, '#8d5524'); line(c, [140, 60, 186, 14], 6, '#8d5524');
            circle(c, 14, 14, 8, '#f8f9fa'); circle(c, 186, 14, 8, '#f8f9fa');
        }},
        {zh: '披萨', en: 'Pizza', draw: function (c) {
            poly(c, [100, 186, 20, 30, 180, 30], '#ffd166');
            Kit.fillRoundRect(c, 14, 18, 172, 24, 12, '#e09f3e');
            [[100, 70], [70, 56], [130, 58], [100, 120], [84, 88], [120, 94]].forEach(function (s, i) { circle(c, s[0], s[1], i < 4 ? 11 : 6, i < 4 ? '#d62828' : '#2d6a4f'); });
        }},
        {zh: '冰淇淋', en: 'Ice cream', draw: function (c) {
            poly(c, [62, 100, 138, 100, 100, 190], '#e9c46a');
            line(c, [74, 120, 126, 120], 2, '#bc8a5f'); line(c, [84, 146, 116, 146], 2, '#bc8a5f');
            circle(c, 80, 92, 28, '#ffafcc'); circle(c, 120, 92, 28, '#bde0fe'); circle(c, 100, 60, 30, '#fff3b0');
            circle(c, 104, 28, 9, '#d62828');
        }},
        {zh: '胡萝卜', en: 'Carrot', draw: function (c) {
            poly(c, [70, 60, 130, 60, 104, 190, 96, 190], '#f77f00');
            for (var i = 0; i < 4; i++) line(c, [78 + i * 4, 84 + i * 24, 94 + i * 2, 84 + i * 24], 3, '#d35400');
            poly(c, [100, 62, 70, 10, 92, 30], '#52b043'); poly(c, [100, 62, 104, 4, 112, 34], '#38b000'); poly(c, [100, 62, 140, 16, 118, 40], '#52b043');
        }},
        {zh: '闪电', en: 'Lightning', draw: function (c) {
            rect(c, 0, 0, 200, 200, '#3c096c');
            circle(c, 60, 40, 30, '#6c757d'); circle(c, 110, 30, 36, '#6c757d'); circle(c, 150, 46, 26, '#6c757d');
            poly(c, [112, 60, 64, 126, 98, 126, 78, 192, 140, 104, 104, 104, 128, 60], '#ffd60a');
        }}
    ];
})();
