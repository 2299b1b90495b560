// Round-trips the sliding-tile best-score record through the runtime's own
// binary formatter, so the game's reader and writer are checked against a
// serializer they share no code with. Compiled to Grovanta.exe: the assembly
// name is the library name the game's records carry.
//
//   mono Grovanta.exe write AMOUNT...   a record with one entry per amount
//                                       (index 0, 1, ...), as Base64 of the
//                                       stream's whole buffer
//   mono Grovanta.exe read BASE64       the entries of a record, one
//                                       "index amount-bits" line each, then
//                                       the record written again as Base64
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class ScoreAmount {
    public int index;
    public float amount;

    public ScoreAmount(int index, float amount) {
        this.index = index;
        this.amount = amount;
    }
}

[Serializable]
public class RB_PlayerData {
    public List<ScoreAmount> scores = new List<ScoreAmount>();

    public void AddScore(int index, float amount) {
        if (index >= scores.Count) {
            scores.Insert(scores.Count, new ScoreAmount(index, amount));
        } else if (amount > scores[index].amount) {
            scores[index].amount = amount;
        }
    }
}

public static class NrbfRoundTrip {
    static string Write(RB_PlayerData data) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, data);
        return Convert.ToBase64String(stream.GetBuffer());
    }

    public static int Main(string[] args) {
        if (args.Length >= 1 && args[0] == "write") {
            var data = new RB_PlayerData();
            for (int i = 1; i < args.Length; i++)
                data.AddScore(i - 1, float.Parse(args[i], CultureInfo.InvariantCulture));
            Console.WriteLine(Write(data));
            return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
            var stream = new MemoryStream(Convert.FromBase64String(args[1]));
            var data = (RB_PlayerData)new BinaryFormatter().Deserialize(stream);
            foreach (var entry in data.scores)
                Console.WriteLine(entry.index + " " + BitConverter.ToInt32(BitConverter.GetBytes(entry.amount), 0));
            Console.WriteLine(Write(data));
            return 0;
        }
        Console.Error.WriteLine("usage: Grovanta.exe write AMOUNT... | read BASE64");
        return 2;
    }
}
