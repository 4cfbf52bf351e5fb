// The pictures of 看图猜词: everyday things drawn with canvas calls in a 200×200 box.
// Each entry: {zh: answer in Chinese, en: answer in English (letters only), draw(ctx)}.

var Pictures26 = (function () {
    var d = {
        circle: function (c, x, y, r, fill) { c.fillStyle = fill; c.beginPath(); c.arc(x, y, r, 0, Math.PI * 2); c.fill(); },
        ellipse: function (c, x, y, rx, ry, fill, rot) { c.fillStyle = fill; c.beginPath(); c.ellipse(x, y, rx, ry, rot || 0, 0, Math.PI * 2); c.fill(); },
        rect: function (c, x, y, w, h, fill) { c.fillStyle = fill; c.fillRect(x, y, w, h); },
        round: function (c, x, y, w, h, r, fill) { Kit.fillRoundRect(c, x, y, w, h, r, fill); },
        poly: function (c, pts, fill) {
            c.fillStyle = fill; c.beginPath();
            for (var i = 0; i < pts.length; i += 2) c.lineTo(pts[i], pts[i + 1]);
            c.closePath(); c.fill();
        },
        line: function (c, pts, width, stroke) {
            c.strokeStyle = stroke; c.lineWidth = width; c.lineCap = 'round'; c.lineJoin = 'round'; c.beginPath();
            for (var i = 0; i < pts.length; i += 2) c.lineTo(pts[i], pts[i + 1]);
            c.stroke();
        },
        arc: function (c, x, y, r, a0, a1, width, stroke) {
            c.strokeStyle = stroke; c.lineWidth = width; c.lineCap = 'round'; c.beginPath(); c.arc(x, y, r, a0, a1); c.stroke();
        }
    };
    var PI = Math.PI;

    var list = [
        {zh: '太阳', en: 'SUN', draw: function (c) {
            for (var i = 0; i < 12; i++) {
                var a = i * PI / 6;
                d.line(c, [100 + Math.cos(a) * 58, 100 + Math.sin(a) * 58, 100 + Math.cos(a) * 86, 100 + Math.sin(a) * 86], 8, '#f7b32b');
            }
            d.circle(c, 100, 100, 48, '#ffd23f');
            d.circle(c, 84, 92, 5, '#7a4b00'); d.circle(c, 116, 92, 5, '#7a4b00');
            d.arc(c, 100, 104, 18, 0.2 * PI, 0.8 * PI, 5, '#7a4b00');
        }},
        {zh: '苹果', en: 'APPLE', draw: function (c) {
            d.circle(c, 78, 112, 50, '#e63946'); d.circle(c, 122, 112, 50, '#e63946');
            d.ellipse(c, 100, 140, 60, 36, '#e63946');
            d.ellipse(c, 76, 96, 12, 20, 'rgba(255,255,255,0.35)', -0.4);
            d.line(c, [100, 66, 104, 40], 7, '#6b4226');
            d.ellipse(c, 124, 46, 20, 10, '#52b043', -0.5);
        }},
        {zh: '房子', en: 'HOUSE', draw: function (c) {
            d.rect(c, 40, 90, 120, 90, '#f4d58d');
            d.poly(c, [24, 96, 100, 30, 176, 96], '#c0392b');
            d.rect(c, 86, 126, 30, 54, '#8d5524');
            d.rect(c, 52, 108, 26, 24, '#8ecae6'); d.rect(c, 124, 108, 26, 24, '#8ecae6');
            d.rect(c, 128, 40, 16, 34, '#7f4f24');
        }},
        {zh: '大树', en: 'TREE', draw: function (c) {
            d.rect(c, 88, 110, 24, 76, '#8b5a2b');
            d.circle(c, 100, 70, 44, '#2d9d52'); d.circle(c, 64, 100, 34, '#38b261'); d.circle(c, 136, 100, 34, '#38b261');
            d.circle(c, 80, 66, 6, '#e63946'); d.circle(c, 122, 88, 6, '#e63946'); d.circle(c, 96, 104, 6, '#e63946');
        }},
        {zh: '小鱼', en: 'FISH', draw: function (c) {
            d.poly(c, [140, 100, 184, 64, 180, 136], '#ff8c42');
            d.ellipse(c, 92, 100, 64, 40, '#ffa62b');
            d.circle(c, 56, 92, 9, '#fff'); d.circle(c, 54, 92, 4, '#222');
            d.arc(c, 100, 100, 26, -0.6 * PI, 0.6 * PI, 4, '#e07b00');
            d.circle(c, 30, 60, 7, '#a8dadc'); d.circle(c, 22, 38, 5, '#a8dadc');
        }},
        {zh: '雨伞', en: 'UMBRELLA', draw: function (c) {
            c.fillStyle = '#7b2cbf'; c.beginPath(); c.arc(100, 100, 80, PI, 0); c.closePath(); c.fill();
            d.poly(c, [60, 100, 100, 24, 140, 100], '#9d4edd');
            d.line(c, [100, 100, 100, 168], 7, '#444');
            d.arc(c, 86, 168, 14, 0, PI, 7, '#444');
        }},
        {zh: '时钟', en: 'CLOCK', draw: function (c) {
            d.circle(c, 100, 100, 76, '#1d3557'); d.circle(c, 100, 100, 64, '#f1faee');
            for (var i = 0; i < 12; i++) {
                var a = i * PI / 6;
                d.circle(c, 100 + Math.cos(a) * 52, 100 + Math.sin(a) * 52, i % 3 ? 3 : 6, '#1d3557');
            }
            d.line(c, [100, 100, 100, 58], 7, '#1d3557'); d.line(c, [100, 100, 132, 112], 5, '#e63946');
            d.circle(c, 100, 100, 7, '#1d3557');
        }},
        {zh: '钥匙', en: 'KEY', draw: function (c) {
            d.circle(c, 62, 100, 38, '#f4c430'); d.circle(c, 62, 100, 16, '#fffbe6');
            d.rect(c, 96, 92, 86, 16, '#f4c430');
            d.rect(c, 150, 108, 12, 24, '#f4c430'); d.rect(c, 170, 108, 12, 16, '#f4c430');
        }},
        {zh: '杯子', en: 'CUP', draw: function (c) {
            d.arc(c, 140, 104, 26, -0.5 * PI, 0.5 * PI, 12, '#457b9d');
            d.poly(c, [44, 56, 146, 56, 136, 168, 54, 168], '#457b9d');
            d.rect(c, 44, 56, 102, 14, '#a8dadc');
            d.line(c, [76, 44, 82, 20], 5, 'rgba(120,120,120,0.6)'); d.line(c, [104, 44, 110, 20], 5, 'rgba(120,120,120,0.6)');
        }},
        {zh: '月亮', en: 'MOON', draw: function (c) {
            d.rect(c, 0, 0, 200, 200, '#14213d');
            d.circle(c, 96, 100, 66, '#ffe66d'); d.circle(c, 128, 82, 58, '#14213d');
            d.circle(c, 160, 150, 4, '#fff'); d.circle(c, 40, 40, 3, '#fff'); d.circle(c, 170, 40, 3, '#fff');
        }},
        {zh: '星星', en: 'STAR', draw: function (c) {
            var pts = [];
            for (var i = 0; i < 10; i++) {
                var a = -PI / 2 + i * PI / 5, r = i % 2 ? 34 : 84;
                pts.push(100 + Math.cos(a) * r, 108 + Math.sin(a) * r);
            }
            d.poly(c, pts, '#ffc300');
            d.circle(c, 86, 104, 5, '#7a5200'); d.circle(c, 114, 104, 5, '#7a5200');
        }},
        {zh: '汽车', en: 'CAR', draw: function (c) {
            d.round(c, 20, 96, 160, 48, 14, '#e63946');
            d.poly(c, [52, 98, 72, 60, 132, 60, 152, 98], '#e63946');
            d.poly(c, [64, 96, 78, 68, 100, 68, 100, 96], '#bde0fe'); d.poly(c, [108, 96, 108, 68, 128, 68, 142, 96], '#bde0fe');
            d.circle(c, 58, 146, 20, '#222'); d.circle(c, 142, 146, 20, '#222');
            d.circle(c, 58, 146, 8, '#bbb'); d.circle(c, 142, 146, 8, '#bbb');
        }},
        {zh: '小船', en: 'BOAT', draw: function (c) {
            d.rect(c, 0, 150, 200, 50, '#48cae4');
            d.poly(c, [30, 128, 170, 128, 146, 162, 54, 162], '#8d5524');
            d.line(c, [100, 128, 100, 30], 6, '#5c3d1e');
            d.poly(c, [104, 34, 104, 118, 160, 118], '#fefae0'); d.poly(c, [96, 50, 96, 118, 52, 118], '#f4a261');
        }},
        {zh: '花朵', en: 'FLOWER', draw: function (c) {
            d.line(c, [100, 110, 100, 190], 8, '#2d9d52');
            d.ellipse(c, 126, 160, 22, 10, '#38b261', -0.5);
            for (var i = 0; i < 6; i++) {
                var a = i * PI / 3;
                d.circle(c, 100 + Math.cos(a) * 34, 80 + Math.sin(a) * 34, 24, '#ff70a6');
            }
            d.circle(c, 100, 80, 22, '#ffd670');
        }},
        {zh: '爱心', en: 'HEART', draw: function (c) {
            c.fillStyle = '#ef233c'; c.beginPath();
            c.moveTo(100, 176);
            c.bezierCurveTo(20, 120, 20, 40, 70, 40);
            c.bezierCurveTo(90, 40, 100, 56, 100, 66);
            c.bezierCurveTo(100, 56, 110, 40, 130, 40);
            c.bezierCurveTo(180, 40, 180, 120, 100, 176);
            c.fill();
            d.ellipse(c, 66, 74, 10, 18, 'rgba(255,255,255,0.4)', 0.5);
        }},
        {zh: '蜡烛', en: 'CANDLE', draw: function (c) {
            d.rect(c, 74, 80, 52, 100, '#f1faee'); d.rect(c, 74, 80, 52, 10, '#dfe7e2');
            d.line(c, [100, 80, 100, 66], 4, '#333');
            c.fillStyle = '#ff9f1c'; c.beginPath(); c.moveTo(100, 20); c.quadraticCurveTo(124, 52, 100, 66); c.quadraticCurveTo(76, 52, 100, 20); c.fill();
            d.ellipse(c, 100, 52, 6, 10, '#ffe66d');
            d.ellipse(c, 100, 184, 50, 10, '#adb5bd');
        }},
        {zh: '风筝', en: 'KITE', draw: function (c) {
            d.poly(c, [100, 18, 150, 80, 100, 130, 50, 80], '#ff595e');
            d.poly(c, [100, 18, 150, 80, 100, 80], '#ffca3a'); d.poly(c, [100, 80, 50, 80, 100, 130], '#ffca3a');
            d.line(c, [100, 130, 92, 150, 108, 166, 96, 186], 3, '#444');
            d.poly(c, [92, 146, 84, 138, 84, 154], '#1982c4'); d.poly(c, [108, 166, 116, 158, 116, 174], '#8ac926');
        }},
        {zh: '气球', en: 'BALLOON', draw: function (c) {
            d.line(c, [100, 138, 94, 160, 104, 186], 3, '#666');
            d.ellipse(c, 100, 82, 52, 62, '#ff006e');
            d.poly(c, [92, 146, 108, 146, 100, 136], '#c9005a');
            d.ellipse(c, 80, 62, 10, 18, 'rgba(255,255,255,0.45)', 0.4);
        }},
        {zh: '眼镜', en: 'GLASSES', draw: function (c) {
            c.lineWidth = 10; c.strokeStyle = '#264653';
            c.fillStyle = 'rgba(142,202,230,0.6)';
            c.beginPath(); c.arc(62, 108, 36, 0, PI * 2); c.fill(); c.stroke();
            c.beginPath(); c.arc(138, 108, 36, 0, PI * 2); c.fill(); c.stroke();
            d.arc(c, 100, 108, 14, PI * 1.15, PI * 1.85, 8, '#264653');
            d.line(c, [26, 102, 10, 84], 8, '#264653'); d.line(c, [174, 102, 190, 84], 8, '#264653');
        }},
        {zh: '香蕉', en: 'BANANA', draw: function (c) {
            c.fillStyle = '#ffd60a'; c.beginPath();
            c.moveTo(40, 60); c.quadraticCurveTo(60, 170, 170, 140); c.quadraticCurveTo(176, 132, 168, 128);
            c.quadraticCurveTo(80, 140, 56, 54); c.closePath(); c.fill();
            d.line(c, [40, 60, 50, 44], 8, '#6b4226');
            d.line(c, [60, 90, 100, 138, 150, 136], 3, 'rgba(160,120,0,0.6)');
        }},
        {zh: '蘑菇', en: 'MUSHROOM', draw: function (c) {
            d.round(c, 76, 100, 48, 80, 18, '#fefae0');
            c.fillStyle = '#d62828'; c.beginPath(); c.arc(100, 108, 78, PI, 0); c.closePath(); c.fill();
            d.circle(c, 70, 76, 12, '#fff'); d.circle(c, 120, 60, 14, '#fff'); d.circle(c, 150, 94, 9, '#fff'); d.circle(c, 46, 100, 7, '#fff');
        }},
        {zh: '灯泡', en: 'BULB', draw: function (c) {
            d.circle(c, 100, 80, 54, '#ffe66d');
            d.poly(c, [72, 118, 128, 118, 120, 140, 80, 140], '#ffe66d');
            d.rect(c, 80, 140, 40, 30, '#adb5bd');
            d.line(c, [80, 150, 120, 150], 3, '#6c757d'); d.line(c, [80, 160, 120, 160], 3, '#6c757d');
            d.line(c, [90, 118, 94, 90, 106, 90, 110, 118], 3, '#e09f3e');
            for (var i = 0; i < 5; i++) { var a = PI + 0.2 + i * 0.68; d.line(c, [100 + Math.cos(a) * 66, 80 + Math.sin(a) * 66, 100 + Math.cos(a) * 84, 80 + Math.sin(a) * 84], 5, '#f7b32b'); }
        }},
        {zh: '彩虹', en: 'RAINBOW', draw: function (c) {
            var cols = ['#e63946', '#f4a261', '#ffd23f', '#52b043', '#3a86ff', '#7b2cbf'];
            for (var i = 0; i < cols.length; i++) d.arc(c, 100, 150, 86 - i * 11, PI, 0, 11, cols[i]);
            d.circle(c, 30, 156, 18, '#fff'); d.circle(c, 50, 160, 16, '#fff'); d.circle(c, 168, 156, 18, '#fff'); d.circle(c, 150, 162, 14, '#fff');
        }},
        {zh: '雪人', en: 'SNOWMAN', draw: function (c) {
            d.circle(c, 100, 140, 46, '#fdfdfd'); d.circle(c, 100, 70, 32, '#fdfdfd');
            d.rect(c, 76, 20, 48, 30, '#222'); d.rect(c, 66, 46, 68, 8, '#222');
            d.circle(c, 90, 66, 4, '#222'); d.circle(c, 110, 66, 4, '#222');
            d.poly(c, [100, 74, 100, 84, 128, 80], '#f77f00');
            d.circle(c, 100, 126, 5, '#222'); d.circle(c, 100, 146, 5, '#222');
            d.rect(c, 72, 96, 56, 10, '#e63946');
        }},
        {zh: '樱桃', en: 'CHERRY', draw: function (c) {
            d.line(c, [70, 130, 104, 40, 140, 124], 5, '#5a8f29');
            d.ellipse(c, 120, 40, 24, 11, '#52b043', 0.3);
            d.circle(c, 66, 140, 34, '#c1121f'); d.circle(c, 140, 130, 34, '#c1121f');
            d.circle(c, 56, 128, 8, 'rgba(255,255,255,0.5)'); d.circle(c, 130, 118, 8, 'rgba(255,255,255,0.5)');
        }},
        {zh: '铅笔', en: 'PENCIL', draw: function (c) {
            c.save(); c.translate(100, 100); c.rotate(-PI / 4);
            d.rect(c, -70, -16, 110, 32, '#ffb703');
            d.rect(c, -70, -16, 110, 10, '#ffd166');
            d.rect(c, -92, -16, 22, 32, '#ff8fab'); d.rect(c, -76, -16, 8, 32, '#adb5bd');
            d.poly(c, [40, -16, 78, 0, 40, 16], '#f1d4a6'); d.poly(c, [66, -5, 78, 0, 66, 5], '#333');
            c.restore();
        }},
        {zh: '书本', en: 'BOOK', draw: function (c) {
            d.poly(c, [24, 60, 100, 76, 100, 176, 24, 160], '#2a9d8f'); d.poly(c, [176, 60, 100, 76, 100, 176, 176, 160], '#264653');
            d.poly(c, [32, 56, 100, 70, 100, 166, 32, 152], '#fff'); d.poly(c, [168, 56, 100, 70, 100, 166, 168, 152], '#f1faee');
            for (var i = 0; i < 4; i++) { d.line(c, [44, 82 + i * 18, 88, 92 + i * 18], 3, '#adb5bd'); d.line(c, [156, 82 + i * 18, 112, 92 + i * 18], 3, '#adb5bd'); }
        }},
        {zh: '鞋子', en: 'SHOE', draw: function (c) {
            d.poly(c, [30, 150, 34, 70, 84, 70, 96, 104, 160, 118, 178, 150], '#e63946');
            d.rect(c, 24, 148, 160, 16, '#fff'); d.rect(c, 24, 160, 160, 8, '#adb5bd');
            for (var i = 0; i < 3; i++) d.line(c, [56 + i * 12, 84 + i * 8, 80 + i * 12, 78 + i * 8], 4, '#fff');
        }},
        {zh: '帽子', en: 'HAT', draw: function (c) {
            d.ellipse(c, 100, 150, 86, 22, '#3a0ca3');
            d.round(c, 52, 50, 96, 100, 14, '#4361ee');
            d.rect(c, 52, 118, 96, 18, '#f72585');
            d.ellipse(c, 100, 50, 48, 10, '#4cc9f0');
        }},
        {zh: '树叶', en: 'LEAF', draw: function (c) {
            c.fillStyle = '#52b043'; c.beginPath(); c.moveTo(30, 170); c.quadraticCurveTo(30, 30, 176, 26); c.quadraticCurveTo(170, 170, 30, 170); c.fill();
            d.line(c, [30, 170, 150, 50], 5, '#2d6a4f');
            for (var i = 1; i < 5; i++) { d.line(c, [30 + i * 24, 170 - i * 24, 30 + i * 24, 170 - i * 24 - 30], 3, '#2d6a4f'); d.line(c, [30 + i * 24, 170 - i * 24, 30 + i * 24 + 30, 170 - i * 24], 3, '#2d6a4f'); }
        }},
        {zh: '鸡蛋', en: 'EGG', draw: function (c) {
            d.ellipse(c, 100, 172, 64, 12, 'rgba(0,0,0,0.12)');
            d.ellipse(c, 100, 106, 56, 70, '#fff1d6');
            d.ellipse(c, 80, 80, 12, 20, 'rgba(255,255,255,0.8)', -0.4);
        }},
        {zh: '白云', en: 'CLOUD', draw: function (c) {
            d.rect(c, 0, 0, 200, 200, '#90e0ef');
            d.circle(c, 64, 110, 34, '#fff'); d.circle(c, 104, 88, 44, '#fff'); d.circle(c, 146, 112, 30, '#fff');
            d.round(c, 36, 110, 136, 36, 18, '#fff');
        }},
        {zh: '葡萄', en: 'GRAPES', draw: function (c) {
            d.line(c, [100, 46, 108, 18], 6, '#6d4c41');
            d.ellipse(c, 128, 30, 22, 10, '#52b043', -0.3);
            [[76, 64], [100, 64], [124, 64], [64, 90], [88, 90], [112, 90], [136, 90], [76, 116], [100, 116], [124, 116], [88, 142], [112, 142], [100, 166]].forEach(function (p) {
                d.circle(c, p[0], p[1], 13, '#7b2cbf'); d.circle(c, p[0] - 4, p[1] - 4, 3, 'rgba(255,255,255,0.5)');
            });
        }},
        {zh: '柠檬', en: 'LEMON', draw: function (c) {
            d.ellipse(c, 100, 104, 74, 52, '#ffd60a', -0.2);
            d.ellipse(c, 30, 120, 10, 8, '#ffc300'); d.ellipse(c, 170, 88, 10, 8, '#ffc300');
            d.ellipse(c, 78, 86, 18, 8, 'rgba(255,255,255,0.6)', -0.3);
            d.ellipse(c, 128, 42, 20, 9, '#52b043', 0.5);
        }},
        {zh: '卡车', en: 'TRUCK', draw: function (c) {
            d.round(c, 14, 60, 110, 84, 8, '#457b9d');
            d.round(c, 124, 86, 58, 58, 10, '#e63946');
            d.round(c, 138, 96, 30, 22, 4, '#bde0fe');
            d.circle(c, 50, 150, 18, '#222'); d.circle(c, 154, 150, 18, '#222');
            d.circle(c, 50, 150, 7, '#adb5bd'); d.circle(c, 154, 150, 7, '#adb5bd');
        }},
        {zh: '袜子', en: 'SOCK', draw: function (c) {
            d.poly(c, [74, 20, 130, 20, 130, 124, 84, 176, 40, 176, 40, 140, 74, 112], '#f4a261');
            d.rect(c, 74, 20, 56, 22, '#e76f51');
            d.rect(c, 74, 62, 56, 12, '#2a9d8f'); d.rect(c, 74, 86, 56, 12, '#2a9d8f');
            d.poly(c, [40, 150, 66, 150, 66, 176, 40, 176], '#e76f51');
        }},
        {zh: '梯子', en: 'LADDER', draw: function (c) {
            d.line(c, [64, 186, 84, 14], 10, '#bc6c25'); d.line(c, [136, 186, 116, 14], 10, '#bc6c25');
            for (var i = 0; i < 6; i++) { var y = 160 - i * 28, k = (186 - y) / 172 * 20; d.line(c, [64 + k, y, 136 - k, y], 7, '#dda15e'); }
        }},
        {zh: '梨子', en: 'PEAR', draw: function (c) {
            d.circle(c, 100, 132, 52, '#a7c957'); d.circle(c, 100, 76, 32, '#a7c957');
            d.rect(c, 70, 76, 60, 56, '#a7c957');
            d.line(c, [100, 46, 106, 20], 6, '#6d4c41');
            d.ellipse(c, 124, 28, 18, 8, '#52b043', -0.4);
            d.circle(c, 82, 110, 8, 'rgba(255,255,255,0.45)');
        }}
    ];
    return list;
})();
