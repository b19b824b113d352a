// Classes shaped like the game's save record, in the game's library "Assembly-CSharp".
using System;
using System.Collections.Generic;

[Serializable]
public enum ControlType { Button = 0, Tilt = 1 }

[Serializable]
public enum ClampType { CANCLAMP = 0, CLAMPED = 1, LOCK = 2 }

[Serializable]
public class ItemSavebase {
    public int index;
    public bool isOwner;
    public int adsCount;
}

[Serializable] public class CharacterSaveData : ItemSavebase {}
[Serializable] public class ColorSaveData : ItemSavebase {}
[Serializable] public class WheelSaveData : ItemSavebase {}
[Serializable] public class RimSaveData : ItemSavebase {}

[Serializable]
public class UpgradeSaveItem {
    public string name;
    public int id;
    public int level;
    public int maxLevel;
    public float valueBase;
}

[Serializable]
public class BikeModelSaveData : ItemSavebase {
    public int currentColorIndex;
    public int currentWheelIndex;
    public int currentRimIndex;
    public List<UpgradeSaveItem> upgrade;
    public List<ColorSaveData> color;
    public List<WheelSaveData> wheel;
    public List<RimSaveData> rim;
}

[Serializable]
public class LevelSaveData {
    public int index;
    public int star;
}

[Serializable]
public class DailyRewardSaveData {
    public int index;
    public ClampType clampType;
}

[Serializable]
public class GameData {
    public string playerName;
    public bool canShowRate;
    public int softCurrency;
    public int hardCurrency;
    public int currentLevelIndex;
    public int playerLevel;
    public int currentBikeIndex;
    public int currentCharacterIndex;
    public bool chooseLang;
    public bool chooseAge;
    public int dayLogin;
    public DateTime lastLogin;
    public int freeSpin;
    public bool interStartShow;
    public int indexCount;
    public ControlType controlType;
    public List<BikeModelSaveData> bikeDatas;
    public List<CharacterSaveData> characterDatas;
    public List<DailyRewardSaveData> dailyRewards;
    public List<LevelSaveData> levelSaveData;
    public bool firstOpen;
}

// Sizes of a save; the C++ tests build the same save from the same formulas (save_shape.cpp).
public class SaveShape {
    public int bikes, colors, wheels, rims, upgrades, characters, levels, days;
}

public static class SaveFactory {
    // Literals are interned, so every bike's upgrades share these three string objects.
    static readonly string[] UpgradeNames = { "speed", "grip", "boost" };

    public static GameData Make(SaveShape s) {
        var g = new GameData();
        g.playerName = "Rider Zo\u00eb \U0001F3CD";
        g.canShowRate = true;
        g.softCurrency = 125000;
        g.hardCurrency = 340;
        g.currentLevelIndex = s.levels / 2;
        g.playerLevel = 17;
        g.currentBikeIndex = s.bikes - 1;
        g.currentCharacterIndex = s.characters > 1 ? 1 : 0;
        g.chooseLang = true;
        g.chooseAge = false;
        g.dayLogin = s.days / 2;
        g.lastLogin = new DateTime(638515278000000000L, DateTimeKind.Utc);
        g.freeSpin = 3;
        g.interStartShow = true;
        g.indexCount = 42;
        g.controlType = ControlType.Tilt;
        g.bikeDatas = new List<BikeModelSaveData>();
        for (int i = 0; i < s.bikes; i++) g.bikeDatas.Add(Bike(s, i));
        g.characterDatas = new List<CharacterSaveData>();
        for (int k = 0; k < s.characters; k++) {
            g.characterDatas.Add(new CharacterSaveData { index = k, isOwner = k < 2, adsCount = k % 4 });
        }
        g.dailyRewards = new List<DailyRewardSaveData>();
        for (int d = 0; d < s.days; d++) {
            var clamp = d < g.dayLogin ? ClampType.CLAMPED : d == g.dayLogin ? ClampType.CANCLAMP : ClampType.LOCK;
            g.dailyRewards.Add(new DailyRewardSaveData { index = d, clampType = clamp });
        }
        g.levelSaveData = new List<LevelSaveData>();
        for (int l = 0; l < s.levels; l++) g.levelSaveData.Add(new LevelSaveData { index = l, star = (l * 7) % 4 });
        g.firstOpen = false;
        return g;
    }

    static BikeModelSaveData Bike(SaveShape s, int i) {
        var b = new BikeModelSaveData();
        b.index = i;
        b.isOwner = i % 3 == 0;
        b.adsCount = i * 2;
        b.currentColorIndex = s.colors > 0 ? i % s.colors : 0;
        b.currentWheelIndex = s.wheels > 0 ? i % s.wheels : 0;
        b.currentRimIndex = s.rims > 0 ? (i + 1) % s.rims : 0;
        b.upgrade = new List<UpgradeSaveItem>();
        for (int j = 0; j < s.upgrades; j++) {
            b.upgrade.Add(new UpgradeSaveItem {
                name = UpgradeNames[j % 3], id = j, level = (i + j) % 5, maxLevel = 5,
                valueBase = 1.5f + 0.25f * j });
        }
        b.color = Items<ColorSaveData>(s.colors, i);
        b.wheel = Items<WheelSaveData>(s.wheels, i);
        b.rim = Items<RimSaveData>(s.rims, i);
        return b;
    }

    static List<T> Items<T>(int count, int bike) where T : ItemSavebase, new() {
        var list = new List<T>();
        for (int j = 0; j < count; j++) list.Add(new T { index = j, isOwner = j == 0, adsCount = (bike + j) % 3 });
        return list;
    }
}
