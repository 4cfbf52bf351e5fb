// Timing of the rhythm games: a song of notes {t, lane} (t in seconds of song time) and a clock
// that only moves when the game's update moves it. Taps are judged against that clock, never the
// wall clock, so a pause (window hidden, launcher asking a question) neither ages the notes on
// screen nor turns the first tap after it into a miss.

var Rhythm = (function () {
    // Seconds either side of a note for each grade (a game may pass its own table).
    var WINDOWS = {perfect: 0.045, great: 0.09, good: 0.14};

    function judge(delta, win) {
        win = win || WINDOWS;
        var d = Math.abs(delta);
        if (d <= win.perfect) return 'perfect';
        if (d <= win.great) return 'great';
        if (d <= win.good) return 'good';
        return null;
    }

    // A song in play: notes sorted by time, each getting a `grade` ('perfect', 'great', 'good',
    // 'miss') once judged. `lead` seconds of silence come before song time 0.
    function Song(notes, win, lead) {
        this.notes = notes.slice().sort(function (a, b) { return a.t - b.t; });
        this.win = win || WINDOWS;
        this.t = -(lead || 0);
        this.first = 0; // notes before this index are all judged
    }
    // Moves the song clock on by dt and marks the notes that went by unplayed as missed.
    // Returns the notes missed in this step.
    Song.prototype.advance = function (dt) {
        this.t += dt;
        var missed = [];
        for (var i = this.first; i < this.notes.length; i++) {
            var n = this.notes[i];
            if (n.t > this.t - this.win.good) break;
            if (!n.grade) { n.grade = 'miss'; missed.push(n); }
        }
        while (this.first < this.notes.length && this.notes[this.first].grade) this.first++;
        return missed;
    };
    // A tap on `lane` (any lane when lane is undefined) at the clock's present time: judges the
    // nearest open note within the widest window and returns {note, grade, delta}, or null for a
    // tap that meets no note.
    Song.prototype.tap = function (lane) {
        var best = null, bestD = Infinity;
        for (var i = this.first; i < this.notes.length; i++) {
            var n = this.notes[i];
            if (n.t > this.t + this.win.good) break;
            if (n.grade || (lane !== undefined && n.lane !== lane)) continue;
            var d = Math.abs(n.t - this.t);
            if (d < bestD) { bestD = d; best = n; }
        }
        if (!best) return null;
        var grade = judge(best.t - this.t, this.win);
        if (!grade) return null;
        best.grade = grade;
        return {note: best, grade: grade, delta: this.t - best.t};
    };
    Song.prototype.done = function () { return this.first >= this.notes.length; };
    Song.prototype.length = function () { return this.notes.length ? this.notes[this.notes.length - 1].t : 0; };
    // Grades of the notes as a compact string for a saved round ('-' open, p r g m) and back.
    Song.prototype.saveGrades = function () {
        var code = {perfect: 'p', great: 'r', good: 'g', miss: 'm'};
        return this.notes.map(function (n) { return n.grade ? code[n.grade] : '-'; }).join('');
    };
    Song.prototype.loadGrades = function (s) {
        if (typeof s !== 'string' || s.length !== this.notes.length) return false;
        var map = {p: 'perfect', r: 'great', g: 'good', m: 'miss', '-': null};
        for (var i = 0; i < s.length; i++) if (!(s[i] in map)) return false;
        for (i = 0; i < s.length; i++) this.notes[i].grade = map[s[i]];
        this.first = 0;
        while (this.first < this.notes.length && this.notes[this.first].grade) this.first++;
        return true;
    };

    // Points of a grade with the combo before it: the combo adds up to half again.
    var POINTS = {perfect: 100, great: 70, good: 40, miss: 0};
    function points(grade, combo) { return Math.round(POINTS[grade] * (1 + Math.min(combo, 50) / 100)); }

    return {WINDOWS: WINDOWS, judge: judge, Song: Song, points: points};
})();
