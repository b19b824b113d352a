// A second library, so streams name more than one: Flipline.Extra.dll.
using System;
using System.Reflection;

[assembly: AssemblyVersion("1.2.3.4")]

namespace Flipline.Extra {

[Serializable]
public class Gadget {
    public string label;
    public int weight;
}

[Serializable]
public struct Offset {
    public int dx;
    public int dy;
}

// Holds anything, so a stream rooted here can reach classes of the game's library.
[Serializable]
public class Crate {
    public object content;
    public string tag;
}

}
