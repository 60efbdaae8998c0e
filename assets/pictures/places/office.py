"""office"""

SCENES = {}
