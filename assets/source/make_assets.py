#!/usr/bin/env python3
"""Draws the program icon (app_icon.ico) and the click sound (d.wav). Run from assets/."""
import math, struct, wave

def lerp(a, b, t):
    return a + (b - a) * t

def draw(size):
    """RGBA rows: a rounded moss-green square with a glowing light above a moss mound."""
    ss = 4
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / size
                    v = (y + (sy + 0.5) / ss) / size
                    c = sample(u, v)
                    for i in range(4):
                        acc[i] += c[i]
            n = ss * ss
            a = acc[3] / n
            if a > 0:
                row.append(tuple(int(round(acc[i] / acc[3] * 255)) if acc[3] else 0 for i in range(3)) + (int(round(a * 255)),))
            else:
                row.append((0, 0, 0, 0))
        px.append(row)
    return px

def sample(u, v):
    # Rounded square mask.
    r = 0.2
    dx = max(abs(u - 0.5) - (0.5 - r), 0)
    dy = max(abs(v - 0.5) - (0.5 - r), 0)
    if math.hypot(dx, dy) > r:
        return (0, 0, 0, 0)
    # Night gradient: accent blue-violet at the top to deep green at the bottom.
    top = (0x66 / 255, 0x7E / 255, 0xEA / 255)
    bottom = (0x1E / 255, 0x5B / 255, 0x3A / 255)
    col = [lerp(top[i], bottom[i], v) for i in range(3)]
    # Glow of the light.
    d = math.hypot(u - 0.5, v - 0.42)
    glow = max(0.0, 1 - d / 0.33) ** 2 * 0.6
    col = [lerp(c, 1.0, glow) for c in col]
    # The light itself.
    if d < 0.13:
        col = [1.0, 0.97, 0.78]
    # Moss mound along the bottom.
    mound = 0.78 - 0.12 * math.cos((u - 0.5) * math.pi)
    if v > mound:
        g = min(1.0, (v - mound) / 0.2)
        col = [lerp(0.55, 0.20, g), lerp(0.80, 0.50, g), lerp(0.35, 0.22, g)]
    return (col[0], col[1], col[2], 1.0)

def dib(px):
    size = len(px)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    data = bytearray()
    for row in reversed(px):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    data += bytes(mask_row * size)
    return header + bytes(data)

def ico(sizes, path):
    images = [dib(draw(s)) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    open(path, 'wb').write(out)

def click(path):
    rate = 44100
    n = int(rate * 0.06)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        env = math.exp(-t * 70)
        s = env * (0.6 * math.sin(2 * math.pi * 1800 * t) + 0.3 * math.sin(2 * math.pi * 900 * t))
        frames += struct.pack('<h', int(max(-1, min(1, s)) * 20000))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))

if __name__ == '__main__':
    ico([16, 32, 48, 64, 128, 256], 'app_icon.ico')
    click('d.wav')
